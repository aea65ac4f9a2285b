#pragma once
// String pairs kept in insertion order: the parameters of a game-server request.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace minicade {

class OrderedStringMap {
public:
    OrderedStringMap() = default;
    OrderedStringMap(std::initializer_list<std::pair<std::string, std::string>> pairs) {
        for (auto& [k, v] : pairs) add(k, v);
    }
    // Adds a pair at the end; a key that is already there keeps its place and takes the value.
    void add(std::string_view key, std::string_view value) {
        for (auto& p : pairs_)
            if (p.first == key) {
                p.second = value;
                return;
            }
        pairs_.emplace_back(std::string(key), std::string(value));
    }
    bool empty() const { return pairs_.empty(); }
    size_t size() const { return pairs_.size(); }
    auto begin() const { return pairs_.begin(); }
    auto end() const { return pairs_.end(); }

private:
    std::vector<std::pair<std::string, std::string>> pairs_;
};

}  // namespace minicade
