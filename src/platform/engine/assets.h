#pragma once
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace outpost {

class World;

// A reference to a loaded asset (a prefab, a text resource, a clip), by name in files.
template <class A>
struct AssetRef {
    const A* ptr = nullptr;
    const A* get() const { return ptr; }
    const A* operator->() const { return ptr; }
    explicit operator bool() const { return ptr != nullptr; }
    friend bool operator==(const AssetRef& a, const AssetRef& b) { return a.ptr == b.ptr; }
};

// Loads assets from the data folder on first use and keeps them for the world's life. An
// asset type A has a `name` and `static std::unique_ptr<A> load(Assets&, std::string_view
// name, std::string& err)`.
//
// Part of the data may not be here yet: where the files come in packages after the game has
// started (the browser fetches each battlefield's while the menu runs), the files of a
// package that is expected but has not arrived read as "not here yet". Such a read is not a
// failure that sticks: the same asset loads once its package is in. Natively nothing is
// expected and every file is here.
class Assets {
public:
    Assets(std::string data_dir, World* world) : data_dir_(std::move(data_dir)), world_(world) {}
    const std::string& data_dir() const { return data_dir_; }
    World* world() const { return world_; }
    std::string path(std::string_view relative) const;
    // Reads a whole regular file below the data folder, of at most the size its kind may be
    // (by its name's extension, files/file_kind.h); false with `err` when it cannot be read.
    bool read_file(std::string_view relative, std::string& out, std::string& err) const;

    template <class A>
    const A* find(std::string_view name, std::string& err);
    // The asset when it was asked for before (nullptr when it failed) with `seen` true, else
    // nullptr with `seen` false; allocates nothing, so lookups in play can use it.
    template <class A>
    const A* seen(std::string_view name, bool& seen);
    // True the first time a key is given to this world's assets, false after (work done once
    // a world, such as loading the variants of a sound).
    bool first_time(std::string_view key);

    // Puts an asset in place by hand (tests and generated content).
    template <class A>
    const A* put(std::unique_ptr<A> a);

    // --- packages
    // Files (paths below the data folder) that come in `package`, which is of use only once
    // the packages it `needs` are in too.
    void expect_package(std::string package, std::vector<std::string> files,
                        std::vector<std::string> needs = {});
    void package_arrived(std::string_view package);
    // The package `relative` waits for (its own, or one that one needs), or nullptr when the
    // file is here.
    const std::string* awaited(std::string_view relative) const;
    // For readers of their own (models, sounds): true when `relative` is not here yet, which
    // counts as a read that found it so.
    bool not_here_yet(std::string_view relative) const;
    // How many reads found their file not here yet.
    size_t awaited_reads() const { return awaited_reads_; }

private:
    struct Holder {
        virtual ~Holder() = default;
    };
    template <class A>
    struct Typed : Holder {
        std::unique_ptr<A> value;
    };
    std::string data_dir_;
    World* world_;
    std::set<std::pair<std::type_index, std::string>> loading_; // to refuse self-reference
    // An asset that failed is not read again: its error is given at every later use.
    std::map<std::pair<std::type_index, std::string>, std::string, std::less<>> failed_;
    std::map<std::pair<std::type_index, std::string>, std::unique_ptr<Holder>, std::less<>> cache_;
    std::pair<std::type_index, std::string> probe_{typeid(void), {}}; // a reused lookup key
    std::set<std::string, std::less<>> done_once_;
    struct Package {
        std::vector<std::string> needs;
        bool here = false;
    };
    std::map<std::string, Package, std::less<>> packages_;
    std::unordered_map<std::string, std::string> package_of_; // file -> package
    mutable size_t awaited_reads_ = 0;
};

template <class A>
const A* Assets::seen(std::string_view name, bool& seen) {
    probe_.first = std::type_index(typeid(A));
    probe_.second.assign(name.data(), name.size());
    if (auto it = cache_.find(probe_); it != cache_.end()) {
        seen = true;
        return static_cast<Typed<A>*>(it->second.get())->value.get();
    }
    seen = failed_.find(probe_) != failed_.end();
    return nullptr;
}

template <class A>
const A* Assets::find(std::string_view name, std::string& err) {
    bool known = false;
    if (const A* a = seen<A>(name, known)) return a;
    auto key = std::make_pair(std::type_index(typeid(A)), std::string(name));
    if (auto f = failed_.find(key); f != failed_.end()) {
        err = f->second;
        return nullptr;
    }
    if (!loading_.insert(key).second) {
        err = "'" + std::string(name) + "' refers to itself";
        return nullptr;
    }
    std::unique_ptr<A> a;
    size_t awaited_before = awaited_reads_;
    try {
        a = A::load(*this, name, err);
    } catch (...) {
        loading_.erase(key);
        throw;
    }
    loading_.erase(key);
    if (!a) {
        // a file not here yet is asked for again later; anything else fails for good
        if (awaited_reads_ == awaited_before) failed_.emplace(key, err);
        return nullptr;
    }
    auto h = std::make_unique<Typed<A>>();
    h->value = std::move(a);
    const A* p = h->value.get();
    cache_.emplace(std::move(key), std::move(h));
    return p;
}

template <class A>
const A* Assets::put(std::unique_ptr<A> a) {
    auto key = std::make_pair(std::type_index(typeid(A)), a->name);
    auto h = std::make_unique<Typed<A>>();
    h->value = std::move(a);
    const A* p = h->value.get();
    failed_.erase(key);
    cache_[std::move(key)] = std::move(h);
    return p;
}

} // namespace outpost
