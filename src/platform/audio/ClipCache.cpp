// ClipCache: the file of a recipe (a fixed header, its path, then the float samples), read back
// only when every part of it matches, and written atomically.
#include "platform/audio/ClipCache.hpp"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "platform/audio/Synth.hpp"
#include "platform/core/Debug.hpp"
#include "platform/core/GameFiles.hpp"
#include "platform/core/Result.hpp"

namespace rd {

namespace {

// Keeps synthesised samples on disk so that a later start can read them instead of making them
// again. LoadSamples tries ReadSamples first, and on a miss synthesises and hands the result to
// WriteSamples. Both sides take the file name from FileFor and the header from HeaderOf, so a new
// recipe or synth version leads to another file. The folder is shared by the whole process; while
// it is empty nothing is read or written.
constexpr std::array<char, 8> kMagic{'R', 'D', 'C', 'L', 'I', 'P', '\0', '\1'};

// The bytes before the path. Written as the machine holds it: the cache never leaves it.
struct FileHeader {
    std::array<char, 8> magic;
    std::uint32_t synthVersion;
    std::uint32_t recipeVersion;
    std::uint32_t rate;
    std::uint32_t channels;
    std::uint64_t frames;
    std::uint64_t checksum;  // of the samples' bytes
    std::uint32_t pathBytes;
    std::uint32_t unused;
};
// The fields before unused take 44 bytes and unused fills the last 4, so there is no padding whose
// undefined bytes would reach the file. A field added or resized stops the build here.
static_assert(sizeof(FileHeader) == 48);

std::filesystem::path& Folder() {
    static std::filesystem::path folder;
    return folder;
}

// FNV-1a over 8-byte words: a few megabytes in about a millisecond, and any changed byte shows.
std::uint64_t Checksum(const std::vector<float>& samples) {
    constexpr std::uint64_t kPrime = 0x100000001b3u;
    std::uint64_t hash = 0xcbf29ce484222325u;
    const auto* bytes = reinterpret_cast<const unsigned char*>(samples.data());
    const std::size_t size = samples.size() * sizeof(float);
    std::size_t at = 0;
    for (; at + 8 <= size; at += 8) {
        // memcpy reads the word whatever the alignment. An odd number of floats leaves 4 bytes for
        // the loop below: 3 samples are 12 bytes, one word and four single bytes.
        std::uint64_t word = 0;
        std::memcpy(&word, bytes + at, 8);
        hash = (hash ^ word) * kPrime;
    }
    for (; at < size; ++at)
        hash = (hash ^ bytes[at]) * kPrime;
    return hash;
}

FileHeader HeaderOf(const BuiltInClip& recipe, std::uint64_t frames, std::uint64_t checksum) {
    return FileHeader{
        kMagic, synth::kVersion, recipe.version, static_cast<std::uint32_t>(synth::kRate),
        1,      frames,          checksum,       static_cast<std::uint32_t>(recipe.path.size()),
        0};
}

// The checksum is left out because it can be compared only once the samples are read; ReadFile
// passes 0 for it and checks it last.
bool SameHeader(const FileHeader& a, const FileHeader& b) {
    return a.magic == b.magic && a.synthVersion == b.synthVersion &&
           a.recipeVersion == b.recipeVersion && a.rate == b.rate && a.channels == b.channels &&
           a.frames == b.frames && a.pathBytes == b.pathBytes;
}

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

// Everything a reader checks, in the order it checks it; the reason a file was not taken.
Result<std::vector<float>> ReadFile(std::FILE* file, const BuiltInClip& recipe) {
    using Read = Result<std::vector<float>>;
    // The length comes from the recipe and not from the file, so a damaged header cannot decide
    // how much is allocated.
    const std::uint64_t frames = synth::Frames(recipe.seconds);
    FileHeader header{};
    if (std::fread(&header, sizeof header, 1, file) != 1)
        return Read::Failure("its header is cut short");
    if (!SameHeader(header, HeaderOf(recipe, frames, 0)))
        return Read::Failure("it is of another recipe");
    std::string path(header.pathBytes, '\0');
    if (std::fread(path.data(), 1, path.size(), file) != path.size() || path != recipe.path) {
        return Read::Failure("it names another sound");
    }
    std::vector<float> samples(frames);
    if (std::fread(samples.data(), sizeof(float), samples.size(), file) != samples.size()) {
        return Read::Failure("its samples are cut short");
    }
    if (std::fgetc(file) != EOF) return Read::Failure("it runs on past its samples");
    if (Checksum(samples) != header.checksum) return Read::Failure("its samples are damaged");
    return Read::Success(std::move(samples));
}

void WarnOnce(const std::string& problem) {
    static std::atomic<bool> warned{false};
    // exchange returns the previous value, so one caller logs even when several threads fail
    // together.
    if (warned.exchange(true)) return;
    Debug::LogWarning("Audio: cannot keep sounds in ", Folder().string(), " (", problem,
                      "); they are made again at each start");
}

// Files of the same sound made by other versions of its recipe are never read again.
void RemoveOtherVersions(const std::filesystem::path& kept) {
    const std::string name = kept.filename().string();
    // The first ".r" is the version mark: FileFor turns dots in the path into '_', and the hash is
    // hexadecimal.
    const std::string sound = name.substr(0, name.find(".r") + 1);  // "<path>.<hash>."
    std::error_code error;
    std::vector<std::filesystem::path> old;
    for (auto it = std::filesystem::directory_iterator(kept.parent_path(), error);
         !error && it != std::filesystem::directory_iterator(); it.increment(error)) {
        const std::string other = it->path().filename().string();
        // The ending leaves out temporaries, whose names go on after ".clip". Matches are
        // collected first, so that the folder does not change while it is being walked.
        if (other != name && other.starts_with(sound) && other.ends_with(".clip"))
            old.push_back(it->path());
    }
    for (const std::filesystem::path& file : old)
        std::filesystem::remove(file, error);
}

}  // namespace

namespace {

// A start killed while writing leaves "<clip>.tmp-<pid>-<n>"; only files of processes that are
// gone are removed, never one another running copy is writing.
void RemoveStaleTemporaries() {
    if (Folder().empty()) return;
    std::error_code error;
    std::vector<std::filesystem::path> stale;
    for (auto it = std::filesystem::directory_iterator(Folder(), error);
         !error && it != std::filesystem::directory_iterator(); it.increment(error)) {
        const std::string name = it->path().filename().string();
        const std::size_t at = name.rfind(".clip.tmp-");
        if (at == std::string::npos) continue;
        const char* pid = name.c_str() + at + std::strlen(".clip.tmp-");
        char* end = nullptr;
        const long owner = std::strtol(pid, &end, 10);
        // For "x.clip.tmp-4021-3" the owner is 4021. Zero and negative numbers are skipped, since
        // kill would take them as process groups.
        if (end == pid || *end != '-' || owner <= 0) continue;
        // Signal 0 sends nothing and only asks whether the process exists. ESRCH alone means it is
        // gone; a refusal for lack of permission means that it runs.
        if (::kill(static_cast<pid_t>(owner), 0) == 0 || errno != ESRCH) continue;  // alive
        stale.push_back(it->path());
    }
    for (const std::filesystem::path& file : stale)
        std::filesystem::remove(file, error);
}

}  // namespace

// The folder is set before the sweep, which looks in it. An empty path turns the cache off.
void ClipCache::SetFolder(std::filesystem::path folder) {
    Folder() = std::move(folder);
    RemoveStaleTemporaries();
}

const std::filesystem::path& ClipCache::folder() {
    return Folder();
}

std::filesystem::path ClipCache::FileFor(const BuiltInClip& recipe) {
    if (Folder().empty()) return {};
    // Paths hold '/' and may hold anything else: the readable part is made safe, and a hash of
    // the exact path keeps two paths that read alike apart.
    std::string name;
    // "sound/click" and "sound_click" both read sound_click, and the hash tells them apart.
    std::uint32_t hash = 2166136261u;
    for (const char c : recipe.path) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                           (c >= '0' && c <= '9') || c == '-' || c == '_';
        name += plain ? c : '_';
        hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
    }
    // The longest suffix is 37 characters, with 8 hash digits and two versions of 10 digits each,
    // so it is not cut short.
    char suffix[64];
    std::snprintf(suffix, sizeof suffix, ".%08x.r%us%u.clip", hash, recipe.version,
                  synth::kVersion);
    return Folder() / (name + suffix);
}

std::vector<float> ClipCache::LoadSamples(const BuiltInClip& recipe) {
    if (Folder().empty()) return SynthesiseSamples(recipe);
    if (std::optional<std::vector<float>> kept = ReadSamples(recipe)) return std::move(*kept);
    std::vector<float> made = SynthesiseSamples(recipe);
    // The result of the write is ignored: the samples are returned whether or not they could be
    // kept.
    WriteSamples(recipe, made);
    return made;
}

std::shared_ptr<const AudioClip> ClipCache::Load(const BuiltInClip& recipe) {
    return std::make_shared<AudioClip>(std::string(recipe.path), LoadSamples(recipe), synth::kRate,
                                       1);
}

std::shared_ptr<const AudioClip> ClipCache::Read(const BuiltInClip& recipe) {
    std::optional<std::vector<float>> kept = ReadSamples(recipe);
    if (!kept) return nullptr;
    return std::make_shared<AudioClip>(std::string(recipe.path), std::move(*kept), synth::kRate, 1);
}

// Asking for the samples makes them if nobody has yet. The clip must have the recipe's length: the
// header takes its frame count from the samples, and ReadFile accepts only the recipe's.
bool ClipCache::Write(const BuiltInClip& recipe, const AudioClip& clip) {
    return WriteSamples(recipe, clip.samples());
}

std::optional<std::vector<float>> ClipCache::ReadSamples(const BuiltInClip& recipe) {
    const std::filesystem::path path = FileFor(recipe);
    if (path.empty()) return std::nullopt;
    std::string refused;
    const File file(OpenGameStream(path, O_RDONLY, "rb", refused));
    if (!file) {
        if (errno != ENOENT) {  // else not made yet
            Debug::Log("Audio: the kept sound ", refused, "; it is made again");
        }
        return std::nullopt;
    }
    // A refused file stays where it is; the next successful write renames a new one over it.
    Result<std::vector<float>> samples = ReadFile(file.get(), recipe);
    if (!samples) {
        Debug::Log("Audio: the kept sound ", path.string(), " is not used (", samples.error(),
                   "); it is made again");
        return std::nullopt;
    }
    return std::move(samples).value();
}

bool ClipCache::WriteSamples(const BuiltInClip& recipe, const std::vector<float>& samples) {
    const std::filesystem::path path = FileFor(recipe);
    if (path.empty()) return false;
    std::error_code error;
    std::filesystem::create_directories(Folder(), error);
    if (error) {
        WarnOnce(error.message());
        return false;
    }
    // A name of this process's own, so two starts writing the same sound never mix their bytes.
    static std::atomic<unsigned> written{0};
    std::filesystem::path temporary = path;
    temporary += ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(++written);
    const FileHeader header = HeaderOf(recipe, samples.size(), Checksum(samples));
    bool ok = false;
    std::string refused;
    // O_EXCL makes the open fail if the name is taken, so the bytes go only into a file created
    // here.
    if (std::FILE* file = OpenGameStream(temporary, O_WRONLY | O_CREAT | O_EXCL, "wb", refused)) {
        ok = std::fwrite(&header, sizeof header, 1, file) == 1 &&
             std::fwrite(recipe.path.data(), 1, recipe.path.size(), file) == recipe.path.size() &&
             std::fwrite(samples.data(), sizeof(float), samples.size(), file) == samples.size();
        // The file is closed whatever the writes gave, hence the order of the two operands.
        // Buffered bytes go out here, so a full disk may show only now.
        ok = std::fclose(file) == 0 && ok;
    }
    // Both names are in one folder, so rename replaces an older file in one step, and a reader
    // finds either the old file or the whole new one.
    if (ok) std::filesystem::rename(temporary, path, error);
    if (!ok || error) {
        // The message is taken before remove overwrites error.
        WarnOnce(ok ? error.message() : "a file there cannot be written");
        std::filesystem::remove(temporary, error);
        return false;
    }
    RemoveOtherVersions(path);
    return true;
}

}  // namespace rd
