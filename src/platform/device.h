/*
 * Declares abstract interfaces to the device's vibration, image gallery, web pages and installed
 * apps. The gallery and the web page answer through tasks, as they wait for the player; the others
 * are plain calls.
 */
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/core.h"

namespace Kelvo::Platform {

class IVibrator {
 public:
  enum class Pattern { Success, Failure, Vibrate, Light, Medium, Heavy };

  virtual ~IVibrator() = default;

  virtual void Vibrate(int64_t milliseconds, int amplitude) = 0;
  virtual void Play(Pattern pattern) = 0;
};

class IGallery {
 public:
  virtual ~IGallery() = default;

  virtual bool IsBusy() const = 0;
  // The result may be empty, so check it before using the path.
  virtual Task<std::optional<std::filesystem::path>> PickImage(std::string title, std::string mimeType) = 0;
};

class IWebView {
 public:
  virtual ~IWebView() = default;

  // Ends when the player has closed the page.
  virtual Task<> Show(std::string address) = 0;
};

class IInstalledApps {
 public:
  virtual ~IInstalledApps() = default;

  virtual std::vector<std::string> PackageNames() const = 0;
};

}  // namespace Kelvo::Platform
