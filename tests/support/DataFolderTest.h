#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>

#include "level/GlobalData.h"
#include "platform/Engine.h"
#include "support/TempFolder.h"

// An engine reading its text resources from a fresh folder that the test fills.
class DataFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        GlobalData::Reset();
        EngineConfig config;
        config.dataFolder = folder_.path();
        engine_ = std::make_unique<Engine>(std::move(config));
    }
    void TearDown() override {
        GlobalData::Reset();
        engine_.reset();
    }
    // Writes the resource `name` (a path without extension, as the game asks for it).
    void write(const std::string& name, const std::string& text) {
        std::ofstream(folder() / (name + ".txt"), std::ios::binary) << text;
    }
    Engine& engine() { return *engine_; }
    const std::filesystem::path& folder() const { return folder_.path(); }

private:
    TempFolder folder_;
    std::unique_ptr<Engine> engine_;
};
