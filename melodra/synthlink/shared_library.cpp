/*
 * Opens a library on demand, looks up its exports and relays its messages to Messages. The
 * constructor only builds the path; the first find opens the library, which stays loaded until the
 * destructor.
 */
#include "melodra/synthlink/shared_library.h"

#include <dlfcn.h>
#include <filesystem>
#include <utility>

namespace melodra::synthlink {
namespace {

using MessageHandler = void (*)(const char* text, const char* title, void* context);
using InstallHandler = void (*)(MessageHandler handler, void* context);

} // namespace

SharedLibrary::SharedLibrary(const std::string& programFolder, const std::string& fileName,
                             std::string handlerExport, Messages& messages)
    : path((std::filesystem::path(programFolder) / fileName).string()),
      handlerExport(std::move(handlerExport)), messages(messages) {}

SharedLibrary::~SharedLibrary() {
    if (handle == nullptr) {
        return;
    }
    // The installed handler holds this object as its context, so it is removed before the library
    // is closed and the object is gone.
    if (auto install = reinterpret_cast<InstallHandler>(dlsym(handle, handlerExport.c_str()))) {
        install(nullptr, nullptr);
    }
    dlclose(handle);
}

void SharedLibrary::relay(const char* text, const char* title, void* context) {
    static_cast<SharedLibrary*>(context)->messages.show(text, std::string(title));
}

bool SharedLibrary::open() {
    if (handle != nullptr) {
        return true;
    }
    if (failed) {
        return false;
    }
    // RTLD_NOW resolves the library's symbols here, so an unresolved one fails at this point and
    // not in a later call.
    handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
        // Later calls of open stop at this flag, so find returns nullptr without a second message.
        failed = true;
        const char* reason = dlerror();
        messages.show("The library " + path +
                      " cannot be loaded: " + (reason != nullptr ? reason : "unknown error"));
        return false;
    }
    if (auto install = reinterpret_cast<InstallHandler>(dlsym(handle, handlerExport.c_str()))) {
        install(relay, this);
    }
    return true;
}

void* SharedLibrary::find(const char* name) {
    if (!open()) {
        return nullptr;
    }
    void* address = dlsym(handle, name);
    if (address == nullptr) {
        messages.show("The library " + path + " has no entry point " + name + ".");
    }
    return address;
}

} // namespace melodra::synthlink
