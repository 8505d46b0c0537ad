#include "audio/AudioClipBank.h"

#include <map>
#include <set>

#include "engine/audio/SoundSynth.h"
#include "engine/base/Log.h"

namespace TamAudio {

namespace {

struct Bank {
    std::map<std::string, Ink::AudioClipPtr, std::less<>> clips;
    std::set<std::string, std::less<>> missing;  // reported once each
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
    for (std::string_view name : Ink::SoundSynth::KnownNames()) Find(std::string(name));
}

void AudioClipBank::Add(const std::string& name, Ink::AudioClipPtr clip) {
    TheBank().missing.erase(name);
    TheBank().clips[name] = std::move(clip);
}

void AudioClipBank::Clear() {
    TheBank().clips.clear();
    TheBank().missing.clear();
}

}  // namespace TamAudio
