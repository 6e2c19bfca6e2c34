/*
 * Supplies help texts from compile-time data, with no file access and no state that changes. A
 * command's name is looked up in one constant table, and the options, exit statuses and file rules
 * shared by the commands come from a separate fixed text. Both functions return views into string
 * literals, which last for the whole run, so callers need not copy or free anything. The wording
 * is kept by hand next to the code it describes: a changed default or option in a command needs
 * the same change here.
 */
#include "cli/cli_help.h"

namespace qex::cli {

namespace {

// Pairs a command's name with its help. Both members are views, so an entry owns nothing and must
// be built from text that outlives the table, as string literals do. The type stays an aggregate,
// which lets the table use plain brace pairs.
struct Description {
    // The lookup key: the command word as typed, hyphens included and without leading dashes, such
    // as "import-gpx".
    std::string_view name;
    // Complete lines, each indented by 8 blanks and ended by its own line break, the last one too,
    // so a caller can print the text without adding a break. The command's name is not part of it.
    std::string_view text;
};

// Adjacent literals are joined with nothing between them, so each piece must bring its own indent
// and "\n"; without the break two help lines would run together. The comma between name and text
// matters as well: leaving it out would join the two into one literal. Defaults quoted here are
// typed out, not computed. For instance, render's 1063x400 stands for ChartDesign::kWidth and
// kHeight, which RunRender uses when --size is absent, and insert-point's 400 for that same
// kHeight. Names must be unique, since the search stops at the first match.
constexpr Description kDescriptions[] = {
    {"parse", "        Parse FILE as the editor does after every change and print one JSON object:\n"
              "        start altitude, sections, checkpoints, route stretches, end altitude and total\n"
              "        distance. Numbers the editor keeps as floats are JSON strings of their text.\n"},
    {"render", "        Draw the chart as the editor draws it and save it as a PNG or SVG picture, as\n"
               "        OUT's extension says; print the read-outs (end altitude, total distance, cursor\n"
               "        altitude, cursor distance).\n"
               "        --size WxH chart size in pixels (default 1063x400); --no-checkpoints hides the\n"
               "        checkpoints; --cursor X the cursor column; --overlay BMP lays a picture under the\n"
               "        chart, cut, stretched and offset by --cut-x, --cut-y, --stretch-x, --stretch-y and\n"
               "        --y-offset, or placed by two known points per axis: --x-ref PX:KM twice (picture\n"
               "        columns and their km) and --y-ref PY:M twice (picture rows from the top and their\n"
               "        metres), anywhere in the picture, or --auto-calibrate: those read off the picture's\n"
               "        own axis labels by text recognition (Tesseract) and printed to standard error;\n"
               "        --slope-colours fills each section by its gradient class, with a legend,\n"
               "        the climbs' categories and a title line; --fit chooses the scales so that the whole\n"
               "        profile fills the chart.\n"},
    {"stats", "        Print the profile's statistics as one JSON object: length, start and end altitude,\n"
              "        ascent and descent, highest and lowest point, steepest sections, the climbs with\n"
              "        their categories and steepest kilometres, and the steepest 1 km and 500 m of the\n"
              "        profile (steepest_km_gradient, steepest_500m_gradient; null on a shorter one).\n"},
    {"insert-point", "        A right click at pixel (X, Y) of a chart H pixels high (default 400): append the\n"
                     "        section that reaches the clicked point.\n"},
    {"new-point", "        The new point dialog: append a section that ends at distance D km and height A m,\n"
                  "        or that climbs from the profile's end to height A m with slope S %.\n"},
    {"shift", "        Move the stage's map coordinates by the vector (VX, VY).\n"},
    {"scale", "        Scale the stage's map coordinates by the factor F.\n"},
    {"randomize", "        Split the section lines of the selection (LENGTH bytes from the 0-based byte\n"
                  "        offset START of the CR LF text) into N pieces each, with slopes scattered by up\n"
                  "        to M. --seed S makes the draws reproducible; --draws gives them (1 to 100, one\n"
                  "        per piece, in order).\n"},
    {"import-gpx", "        Replace the profile of FILE.xml, or make a new stage (-new), from the elevations of\n"
                   "        a GPS track: sections within --tolerance M metres (default 5) of the track smoothed\n"
                   "        over --smooth M metres (default 100, 0 for none); --waypoint-checkpoints turns the\n"
                   "        waypoints near the track into checkpoints. Altitude faults of the receiver (spikes,\n"
                   "        steps, stretches steeper than any road) are repaired first; standard error says how\n"
                   "        many points were. The file's tracks and routes are numbered from 1 in its order:\n"
                   "        --track N (repeatable) joins the ones given, --track all every one; by default the\n"
                   "        first track (else the first route) and each next that starts within 200 m of where\n"
                   "        the one before ends. Segments are joined; joined gaps are said on standard error.\n"
                   "        TRACK may be GPX or TCX (told apart by content): a TCX file's activities and\n"
                   "        courses are its tracks and routes, each lap a segment. --dem DIR names a folder of\n"
                   "        SRTM height tiles (.hgt, 1 or 3 arc-second, named like N45E006.hgt) for the\n"
                   "        elevations: --elevation auto (the default) takes the track's own where it has them\n"
                   "        and the terrain's for the points without, dem the terrain's for every point, track\n"
                   "        the track's only. Heights are read bilinearly between the tile's posts, voids\n"
                   "        filled from the posts around them; a tile the track needs must be in DIR.\n"},
    {"trace", "        Trace the profile drawn in PICTURE, placed under a chart H pixels high (default\n"
              "        400) as the overlay fields place it (or as --x-ref and --y-ref or --auto-calibrate do,\n"
              "        see render), into sections within --tolerance M metres (default 10); --colour picks the profile's\n"
              "        colour in the picture. The sections are appended after the profile's end, or with\n"
              "        --replace replace the start altitude and section lines.\n"},
    {"align-checkpoints",
     "        Move the profile's checkpoint tags to where the route's checkpoint markers fall when\n"
     "        the route is laid onto the profile's length (as the chart's route lines lay it): the\n"
     "        k-th tag goes in front of the section whose start lies nearest to the k-th marker,\n"
     "        behind the tag before it and never in front of the first section. Only checkpoint tag\n"
     "        lines move. Tags beyond the markers stay where they are; markers beyond the tags get\n"
     "        no tag, or with --add-missing a new one. A difference in number is reported on\n"
     "        standard error.\n"},
    {"render-map", "        Draw the stage's route (the <top> block) as a map and save it as a PNG or SVG picture,\n"
                   "        as OUT's extension says: the route fitted with one scale for x and y, y upward (with\n"
                   "        --flip-y downward), its checkpoint markers, start and finish, and the isolated\n"
                   "        buildings as dots. --size WxH picture size in pixels (default 800x600); --cursor-km D\n"
                   "        marks the place of profile distance D km, the route laid onto the profile's length.\n"
                   "        The SVG holds the route as one polyline of its points in order.\n"},
};

} // namespace

// Works for any string, known or not, and never raises: the table is searched from the top and the
// stored view is handed back as it is. The argument is just compared, so it may be a temporary.
std::string_view CommandDescription(std::string_view name) {
    // The comparison covers the whole name and respects case: "scale" finds its entry, while
    // "scal", "Scale" and "--scale" do not. With a dozen entries a linear search is enough, and
    // the table's order stays free.
    for (const Description& d : kDescriptions)
        if (d.name == name) return d.text;
    // An unknown command ends up here. The view has length 0 and a null data pointer, so test it
    // with empty() and do not hand data() to a function that expects a C string.
    return {};
}

// Takes no argument because the text is the same whichever command is asked about. What belongs to
// a single command goes into the table above instead.
std::string_view ProgramHelpTail() {
    // One literal in the end, its length found at the closing NUL, so a NUL inside the text would
    // cut it short. Headings stand at the margin, entries are indented by 2 blanks and their
    // explanations by 8, as in the command texts. The exit statuses repeat the contract of the
    // commands: UsageError ends in 2, qex::Error in 1.
    return "Options:\n"
           "  -o OUT\n"
           "        Edit commands write the resulting document to OUT instead of standard output.\n"
           "  --in-place\n"
           "        Edit commands replace FILE atomically: the old file stays whole until the new\n"
           "        one is complete.\n"
           "  --language N\n"
           "        Messages from section N of Languages.ini (every command but parse and stats);\n"
           "        without it the built-in German texts.\n"
           "  -h, --help\n"
           "        This help; COMMAND --help or help COMMAND shows one command's help.\n"
           "  --version\n"
           "        The program's name and version.\n"
           "\n"
           "Exit status:\n"
           "  0     done\n"
           "  1     the operation reported an error and changed nothing (message on standard error)\n"
           "  2     wrong arguments (a usage line on standard error)\n"
           "\n"
           "FILE is read as bytes and its line breaks become CR LF, as the editor's load does; the\n"
           "8-bit text is never re-encoded. Numbers use the point as decimal separator.\n";
}

} // namespace qex::cli
