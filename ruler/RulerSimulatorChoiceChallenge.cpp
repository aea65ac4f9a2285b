/*
 * Builds the fixed list of situations afresh on each call, so the caller owns its copy. Answers
 * and effects pair up by position: in the first entry the second answer takes 10 from people.
 * People is the only resource these effects name.
 */
#include "ruler/RulerSimulatorChoiceChallenge.h"

namespace minicade {

std::vector<RulerSimulatorChoiceChallenge> rulerChallenges() {
    return {
        {"你碰见有人在随地吐痰", {"劝阻并教育他", "你向他吐了一口老痰", "不管他"}, {"people+5", "people-10", ""}},
        {"有人在公园里踢长椅", {"严厉呵斥他", "上前去踢他", "置之不理"}, {"people+5", "people-10", ""}},
        {"最近城市污染越来越严重，严重危害了人们的身体健康",
         {"垃圾分类，低碳出行", "严禁开汽车", "减少人民的呼吸，减少碳排放量"},
         {"people+5", "people-10", "people-20"}},
        {"有人说你是个辣鸡统治者", {"把他们抓起来去喂鱼", "看来我需要更加努力为人民工作", "你才是辣鸡"},
         {"people-20", "people+5", "people-10"}},
        {"今年高考题目太难，许多考生都考砸了，骂你是辣鸡", {"降低考试难度", "题目并不难，他们才是辣鸡", "让他们花钱自己去请老师"},
         {"people+5", "people-10", ""}},
        {"男女比例失调，满街都是单身狗", {"降低考试难度", "题目并不难，你是真辣鸡", "让他们花钱自己去请老师"},
         {"people+5", "people-10", ""}},
    };
}

}  // namespace minicade
