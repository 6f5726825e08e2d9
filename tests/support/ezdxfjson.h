#pragma once
// Runs a python3-ezdxf script (sys, json and ezdxf imported) with the
// arguments and gives the JSON it prints; a failure with what it printed
// when that is no JSON.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "support/commandoutput.h"
#include "support/temproot.h"

namespace testsupport {

inline nlohmann::json ezdxfjson(TempRoot& root, const std::string& script, const std::string& args) {
    const std::string file = root.host("script.py");
    std::ofstream(file) << "import sys, json, ezdxf\n" << script;
    const std::string text = commandoutput("/usr/bin/python3 '" + file + "' " + args + " 2>&1");
    try {
        return nlohmann::json::parse(text);
    } catch (const std::exception&) {
        ADD_FAILURE() << text.substr(0, 2000);
        return nlohmann::json::object();
    }
}

}  // namespace testsupport
