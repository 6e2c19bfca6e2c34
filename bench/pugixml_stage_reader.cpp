// The peer of the CLI's parse: a program that reads a stage the usual way, a pugixml DOM of the
// whole file, and prints the start altitude, the sections, the checkpoints and the route
// lengths between the route's checkpoint markers.
#include <pugixml.hpp>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

int main(int argc, char** argv) {
    if (argc != 2) return 2;
    pugi::xml_document dom;
    if (!dom.load_file(argv[1])) return 1;
    const pugi::xml_node stage = dom.child("stage");
    const pugi::xml_node profile = stage.child("profile");
    std::printf("{\"start_altitude\":%g,\n \"sections\":[", profile.child("start").attribute("altitude").as_double());
    int sections = 0;
    bool first = true;
    std::string checkpoints;
    for (pugi::xml_node n : profile.children()) {
        if (std::strcmp(n.name(), "checkpoint") == 0) {
            if (!checkpoints.empty()) checkpoints += ',';
            checkpoints += std::to_string(sections);
            continue;
        }
        if (std::strcmp(n.name(), "section") != 0) continue;
        std::printf("%s{\"length\":%g,\"slope\":%g}", first ? "" : ",", n.attribute("length").as_double(),
                    n.attribute("slope").as_double());
        first = false;
        ++sections;
    }
    std::printf("],\n \"checkpoints\":[%s],\n \"route\":[", checkpoints.c_str());
    double length = 0, px = 0, py = 0;
    bool started = false, firstLength = true;
    for (pugi::xml_node n : stage.child("top").children()) {
        if (std::strcmp(n.name(), "checkpoint") == 0) {
            std::printf("%s%g", firstLength ? "" : ",", length);
            firstLength = false;
            length = 0;
            continue;
        }
        const double x = n.attribute("x").as_double(), y = n.attribute("y").as_double();
        if (started) length += std::hypot(x - px, y - py);
        started = true;
        px = x;
        py = y;
    }
    std::printf("]}\n");
    return 0;
}
