#pragma once
#include <string>

namespace InkApp {

/// `inkconvoy check`: loads every scene, template and configuration asset of the content folder
/// (assetDir, or the default one when empty) the way the game does, without starting anything,
/// and prints every error and a one-line summary on standard output. Returns the exit code: 0
/// when the content is clean, 1 otherwise.
int RunContentCheck(const std::string& assetDir);

}  // namespace InkApp
