// render and trace draw and read pictures with Qt's GUI library, which wants an application
// object: one that draws off-screen, uses no display, and keeps Qt's own notes off standard error.
#pragma once

#include <memory>

#include <QGuiApplication>

namespace qex::cli {

// The application for the rest of the command; QT_QPA_PLATFORM, when set, still chooses the platform.
std::unique_ptr<QGuiApplication> StartOffscreenApplication();

} // namespace qex::cli
