#pragma once
// Weak handles to objects and components that may be destroyed. A Ref reads as empty from the
// moment its target is destroyed, also when it sits in a list or a field of another object.
#include <cstdint>
#include <type_traits>

namespace minicade {

// Shared between a tracked object and the Refs to it; freed when the last of them lets go.
struct LifeToken {
    bool alive = true;
    uint32_t holders = 1;
};

class Tracked {
public:
    Tracked() : token_(new LifeToken) {}
    Tracked(const Tracked&) = delete;
    Tracked& operator=(const Tracked&) = delete;
    virtual ~Tracked() {
        token_->alive = false;
        release(token_);
    }
    LifeToken* lifeToken() const { return token_; }
    bool alive() const { return token_->alive; }

    // GCC 12 cannot see that `holders` stays above zero while two handles to one token are
    // destroyed in a row, and warns of a use after free that cannot happen.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wuse-after-free"
#endif
    static void release(LifeToken* t) {
        if (t && --t->holders == 0) delete t;
    }
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif

protected:
    void markDestroyed() { token_->alive = false; }

private:
    LifeToken* token_;
};

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) { assign(p); }
    Ref(T& r) { assign(&r); }
    Ref(const Ref& o) : ptr_(o.ptr_), token_(o.token_) { hold(); }
    template <class U>
        requires std::is_convertible_v<U*, T*>
    Ref(const Ref<U>& o) {
        assign(o.get());
    }
    Ref(Ref&& o) noexcept : ptr_(o.ptr_), token_(o.token_) { o.ptr_ = nullptr; o.token_ = nullptr; }
    Ref& operator=(const Ref& o) {
        if (this != &o) { Tracked::release(token_); ptr_ = o.ptr_; token_ = o.token_; hold(); }
        return *this;
    }
    Ref& operator=(Ref&& o) noexcept {
        if (this != &o) {
            Tracked::release(token_);
            ptr_ = o.ptr_; token_ = o.token_;
            o.ptr_ = nullptr; o.token_ = nullptr;
        }
        return *this;
    }
    ~Ref() { Tracked::release(token_); }

    T* get() const { return token_ && token_->alive ? ptr_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    void reset() { Tracked::release(token_); ptr_ = nullptr; token_ = nullptr; }

    // Same target (two empty Refs are equal, whatever they once held).
    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
    friend bool operator==(const Ref& a, const T* p) { return a.get() == p; }

private:
    void assign(T* p) {
        ptr_ = p;
        token_ = p ? static_cast<const Tracked*>(p)->lifeToken() : nullptr;
        hold();
    }
    void hold() { if (token_) ++token_->holders; }

    T* ptr_ = nullptr;
    LifeToken* token_ = nullptr;
};

}  // namespace minicade
