#include "audio/AudioClipBank.h"

#include <atomic>
#include <map>
#include <set>
#include <thread>
#include <vector>

#include "engine/audio/SoundSynth.h"
#include "engine/base/Log.h"

namespace TamAudio {

namespace {

struct WarmUp {
    std::vector<Ink::AudioClipPtr> pending;  // the browser's: prepared one per frame, from the back
    std::thread worker;
    std::atomic<bool> stop{false};

    void Join() {
        pending.clear();
        stop = true;
        if (worker.joinable()) worker.join();
        stop = false;
    }
    ~WarmUp() { Join(); }
};

struct Bank {
    std::map<std::string, Ink::AudioClipPtr, std::less<>> clips;
    std::set<std::string, std::less<>> missing;  // reported once each
    WarmUp warmUp;  // last member: joined before the clips go
};

Bank& TheBank() {
    static Bank bank;
    return bank;
}

}  // namespace

Ink::AudioClipPtr AudioClipBank::Find(const std::string& name) {
    if (name.empty()) return nullptr;
    Bank& bank = TheBank();
    if (auto it = bank.clips.find(name); it != bank.clips.end()) return it->second;
    if (bank.missing.contains(name)) return nullptr;
    if (!Ink::SoundSynth::IsKnown(name)) {
        Ink::Log::Warning("Audio: no clip named '" + name + "'; it plays nothing");
        bank.missing.insert(name);
        return nullptr;
    }
    Ink::AudioClipPtr clip = Ink::SoundSynth::Generate(name);
    bank.clips[name] = clip;
    return clip;
}

void AudioClipBank::Preload() {
    for (std::string_view name : Ink::SoundSynth::KnownNames())
        if (Ink::AudioClipPtr clip = Find(std::string(name))) clip->Prepare();
}

void AudioClipBank::WarmUpInBackground(std::initializer_list<std::string_view> first) {
    WarmUp& warmUp = TheBank().warmUp;
    if (warmUp.worker.joinable() || !warmUp.pending.empty()) return;
    // Looked up here, on the main thread; the worker only reads the clips it is handed.
    std::vector<Ink::AudioClipPtr> order;
    for (std::string_view name : first)
        if (Ink::AudioClipPtr clip = Find(std::string(name))) order.push_back(std::move(clip));
    for (std::string_view name : Ink::SoundSynth::KnownNames())
        if (Ink::AudioClipPtr clip = Find(std::string(name))) order.push_back(std::move(clip));
#if defined(__EMSCRIPTEN__)
    // The browser build has no threads: the main loop prepares one clip per frame (WarmUpStep).
    warmUp.pending.assign(order.rbegin(), order.rend());
#else
    warmUp.worker = std::thread([&stop = warmUp.stop, order = std::move(order)] {
        for (const Ink::AudioClipPtr& clip : order) {
            if (stop) return;
            clip->Prepare();
        }
    });
#endif
}

bool AudioClipBank::WarmUpStep() {
    std::vector<Ink::AudioClipPtr>& pending = TheBank().warmUp.pending;
    if (pending.empty()) return false;
    const Ink::AudioClipPtr clip = std::move(pending.back());
    pending.pop_back();
    clip->Prepare();
    return !pending.empty();
}

void AudioClipBank::Add(const std::string& name, Ink::AudioClipPtr clip) {
    TheBank().missing.erase(name);
    TheBank().clips[name] = std::move(clip);
}

void AudioClipBank::Clear() {
    TheBank().warmUp.Join();
    TheBank().clips.clear();
    TheBank().missing.clear();
}

}  // namespace TamAudio
