#include "platform/web/PageSource.h"

#include "platform/web/CssBounds.h"
#include "platform/web/CssImports.h"
#include "platform/web/HtmlTags.h"
#include "platform/web/TableGrid.h"
#include "platform/web/TagBudget.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <gumbo.h>
#include <memory>
#include <string_view>
#include <utility>

namespace web {

namespace {

// Tries at placing deep elements as siblings before the page is shown as its text alone: the
// parser may nest what it is given again (formatting elements it reopens), so each try is
// parsed to check it.
constexpr int kFlatteningTries = 3;

void* allocate(void*, size_t size) {
    return std::malloc(size);
}

void release(void*, void* pointer) {
    std::free(pointer);
}

const GumboVector* childrenOf(const GumboNode* node) {
    switch (node->type) {
    case GUMBO_NODE_DOCUMENT:
        return &node->v.document.children;
    case GUMBO_NODE_ELEMENT:
    case GUMBO_NODE_TEMPLATE:
        return &node->v.element.children;
    default:
        return nullptr;
    }
}

GumboNode* childAt(const GumboVector& children, unsigned int i) {
    return static_cast<GumboNode*>(children.data[i]);
}

bool isElement(const GumboNode* node) {
    return node->type == GUMBO_NODE_ELEMENT || node->type == GUMBO_NODE_TEMPLATE;
}

bool isStyle(const GumboNode* node) {
    return node && node->type == GUMBO_NODE_ELEMENT && node->v.element.tag == GUMBO_TAG_STYLE;
}

std::string textOf(const GumboNode* element) {
    std::string text;
    const GumboVector& children = element->v.element.children;
    for (unsigned int i = 0; i < children.length; ++i) {
        const GumboNode* child = childAt(children, i);
        if (child->type == GUMBO_NODE_TEXT || child->type == GUMBO_NODE_WHITESPACE) {
            text += child->v.text.text;
        }
    }
    return text;
}

bool isTable(const GumboNode* node) {
    return node->type == GUMBO_NODE_ELEMENT && node->v.element.tag == GUMBO_TAG_TABLE;
}

// Elements laid out in their parent's line by default, their content part of its run.
bool isInline(const GumboNode* node) {
    return node->type == GUMBO_NODE_ELEMENT && isInlineTag(node->v.element.tag);
}

// Whether an inline element closing a row of `inlines` is written without its tags, its content
// part of the run around it; links keep theirs.
bool folded(const GumboNode* node, int inlines) {
    return inlines > PageSource::kMaxInlineNesting && isInline(node) &&
           node->v.element.tag != GUMBO_TAG_A;
}

// How an element nests: the elements it is in and itself (<html> being 1), the tables among
// them, and the inline elements it closes a row of, itself included.
struct Nesting {
    int depth;
    int tables;
    int inlines;

    Nesting in(const GumboNode* child) const {
        return {depth + 1, tables + (isTable(child) ? 1 : 0), isInline(child) ? inlines + 1 : 0};
    }
};

// Calls visit(node, nesting) for each node below the document in document order.
template <typename Visit> void walk(const GumboNode* document, Visit visit) {
    struct Frame {
        const GumboNode* node;
        Nesting nesting;
    };
    std::vector<Frame> stack;
    const GumboVector& top = document->v.document.children;
    for (unsigned int i = top.length; i > 0; --i) {
        stack.push_back({childAt(top, i - 1), Nesting{0, 0, 0}.in(childAt(top, i - 1))});
    }
    while (!stack.empty()) {
        const Frame frame = stack.back();
        stack.pop_back();
        visit(frame.node, frame.nesting);
        if (const GumboVector* children = childrenOf(frame.node)) {
            for (unsigned int i = children->length; i > 0; --i) {
                const GumboNode* child = childAt(*children, i - 1);
                stack.push_back({child, frame.nesting.in(child)});
            }
        }
    }
}

// The elements a page is made of so far, against PageSource's bounds.
class ElementBudget {
public:
    // Counts an element `depth` deep; false once the page has more elements or depths than its
    // bounds.
    bool take(int depth) {
        ++elements_;
        depths_ += depth;
        return elements_ <= PageSource::kMaxElements && depths_ <= PageSource::kMaxElementDepths;
    }
    // Counts a run of white space between elements, of whose characters litehtml makes an
    // element each; answers how many are kept: the whole run within the bound, one past it.
    std::size_t spaces(std::size_t run) {
        const std::size_t kept = spaces_ + run <= PageSource::kMaxWhiteSpace ? run : 1;
        spaces_ += kept;
        return kept;
    }
    // Counts the cells of a table's grid; false, counting none, once the page's tables would
    // have more than their bounds.
    bool takeTable(const GumboNode* table) {
        const auto grid = TableGrid::of(table, PageSource::kMaxTableCells - cells_);
        // litehtml places each cell after looking at the cells above it.
        const std::size_t rowsOfCells = grid.cells * grid.rows;
        if (cells_ + grid.cells > PageSource::kMaxTableCells ||
            rowsOfCells_ + rowsOfCells > PageSource::kMaxTableCellRows) {
            return false;
        }
        cells_ += grid.cells;
        rowsOfCells_ += rowsOfCells;
        return true;
    }

private:
    int elements_ = 0;
    std::int64_t depths_ = 0;
    std::size_t spaces_ = 0;
    std::size_t cells_ = 0;
    std::size_t rowsOfCells_ = 0;
};

// A parse of the whole text, NULs and all; the tree is laid flat before gumbo frees it, as
// gumbo frees a tree by recursion.
class Parse {
public:
    explicit Parse(const std::string& html) {
        options_.allocator = allocate;
        options_.deallocator = release;
        options_.max_errors = 0;
        output_ = gumbo_parse_with_options(&options_, html.data(), html.size());
    }
    ~Parse() {
        std::vector<GumboNode*> nodes;
        walk(output_->document, [&](const GumboNode* node, Nesting) {
            nodes.push_back(const_cast<GumboNode*>(node));
        });
        for (GumboNode* node : nodes) {
            if (isElement(node)) {
                node->v.element.children.length = 0;
            }
        }
        GumboVector& top = output_->document->v.document.children;
        auto* all = static_cast<void**>(
            std::malloc(std::max<std::size_t>(1, nodes.size()) * sizeof(void*)));
        std::copy(nodes.begin(), nodes.end(), all);
        std::free(top.data);
        top.data = all;
        top.length = top.capacity = static_cast<unsigned int>(nodes.size());
        gumbo_destroy_output(&options_, output_);
    }
    Parse(const Parse&) = delete;
    Parse& operator=(const Parse&) = delete;

    const GumboNode* document() const { return output_->document; }
    bool hasDoctype() const { return output_->document->v.document.has_doctype; }
    // Whether an element is nested too deep, a table in too many tables, an inline element in
    // too many, an element, white space or a table past the budget, or a <style> block past
    // CssBounds.
    bool tooDeep() const {
        bool tooDeep = false;
        ElementBudget budget;
        walk(document(), [&](const GumboNode* node, Nesting nesting) {
            tooDeep |= isElement(node) && !budget.take(nesting.depth);
            if (node->type == GUMBO_NODE_WHITESPACE) {
                const std::size_t run = std::strlen(node->v.text.text);
                tooDeep |= budget.spaces(run) < run;
            }
            tooDeep |= isTable(node) && !budget.takeTable(node);
            tooDeep |= isElement(node) && (nesting.depth > PageSource::kMaxDepth ||
                                           nesting.tables > PageSource::kMaxTableNesting ||
                                           folded(node, nesting.inlines));
            if (isStyle(node) && !tooDeep) {
                const std::string css = textOf(node);
                tooDeep = CssBounds::bounded(css) != css;
            }
        });
        return tooDeep;
    }
    int depth() const {
        int deepest = 0;
        walk(document(), [&](const GumboNode* node, Nesting nesting) {
            if (isElement(node)) {
                deepest = std::max(deepest, nesting.depth);
            }
        });
        return deepest;
    }

private:
    GumboOptions options_ = kGumboDefaultOptions;
    GumboOutput* output_ = nullptr;
};

std::string tagName(const GumboNode* node) {
    const GumboElement& element = node->v.element;
    if (element.tag != GUMBO_TAG_UNKNOWN) {
        return gumbo_normalized_tagname(element.tag);
    }
    GumboStringPiece name = element.original_tag;
    gumbo_tag_from_original_text(&name);
    std::string lowered(name.data, name.length);
    std::transform(lowered.begin(), lowered.end(), lowered.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lowered;
}

const char* attribute(const GumboNode* node, const char* name) {
    const GumboAttribute* found = gumbo_get_attribute(&node->v.element.attributes, name);
    return found ? found->value : nullptr;
}

// Of those, the ones whose text is not unescaped.
bool holdsRawText(GumboTag tag) {
    return holdsText(tag) && tag != GUMBO_TAG_TITLE && tag != GUMBO_TAG_TEXTAREA;
}

// Parts of a table, which the parser nests in the tables around them.
bool isTablePart(GumboTag tag) {
    switch (tag) {
    case GUMBO_TAG_TABLE:
    case GUMBO_TAG_CAPTION:
    case GUMBO_TAG_COLGROUP:
    case GUMBO_TAG_COL:
    case GUMBO_TAG_TBODY:
    case GUMBO_TAG_THEAD:
    case GUMBO_TAG_TFOOT:
    case GUMBO_TAG_TR:
    case GUMBO_TAG_TD:
    case GUMBO_TAG_TH:
        return true;
    default:
        return false;
    }
}

bool isVoid(GumboTag tag) {
    switch (tag) {
    case GUMBO_TAG_AREA:
    case GUMBO_TAG_BASE:
    case GUMBO_TAG_BR:
    case GUMBO_TAG_COL:
    case GUMBO_TAG_EMBED:
    case GUMBO_TAG_HR:
    case GUMBO_TAG_IMG:
    case GUMBO_TAG_INPUT:
    case GUMBO_TAG_KEYGEN:
    case GUMBO_TAG_LINK:
    case GUMBO_TAG_META:
    case GUMBO_TAG_PARAM:
    case GUMBO_TAG_SOURCE:
    case GUMBO_TAG_TRACK:
    case GUMBO_TAG_WBR:
        return true;
    default:
        return false;
    }
}

void appendEscaped(std::string& out, std::string_view text, bool inAttribute) {
    for (char c : text) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += inAttribute ? "<" : "&lt;";
            break;
        case '>':
            out += inAttribute ? ">" : "&gt;";
            break;
        case '"':
            out += inAttribute ? "&quot;" : "\"";
            break;
        default:
            out += c;
        }
    }
}

// The tree written out again with every node deeper than kMaxDepth placed, in document order,
// after the element at kMaxDepth that holds it, as a child of that element's parent; the parts
// of tables in kMaxTableNesting tables, or past the budget of table cells, are written as <div>,
// inline elements in more than kMaxInlineNesting and the elements past the budget without their
// tags (a space after those that are not inline, void ones left out), runs of white space past
// theirs as one space, and <style> blocks within CssBounds.
std::string flattened(const Parse& parse) {
    std::string out = parse.hasDoctype() ? "<!DOCTYPE html>" : "";
    // An element's end tag waits on the stack until its children are written.
    struct Step {
        const GumboNode* node;
        int depth;
        bool end;
        bool rawText;
        // Placed after the deepest element that held it.
        bool hoisted;
        // Tables it is in.
        int tables;
        // Inline elements it is in, in a row.
        int inlines;
        // The table whose part it may be is written as blocks.
        bool blockTable;
        std::string name;
    };
    std::vector<Step> stack;
    // Pushes the node's children as steps like `child`.
    auto pushChildren = [&](const GumboNode* node, Step child) {
        const GumboVector& children = *childrenOf(node);
        for (unsigned int i = children.length; i > 0; --i) {
            child.node = childAt(children, i - 1);
            stack.push_back(child);
        }
    };
    pushChildren(parse.document(), {nullptr, 1, false, false, false, 0, 0, false, {}});
    ElementBudget budget;
    while (!stack.empty()) {
        const Step step = stack.back();
        stack.pop_back();
        const GumboNode* node = step.node;
        if (step.end && step.name.empty()) {
            if (!out.empty() && out.back() != ' ') {
                out += ' ';
            }
            continue;
        }
        if (step.end) {
            out += "</" + step.name + ">";
            continue;
        }
        switch (node->type) {
        case GUMBO_NODE_WHITESPACE:
            if (const std::size_t run = std::strlen(node->v.text.text); budget.spaces(run) < run) {
                out += ' ';
                break;
            }
            [[fallthrough]];
        case GUMBO_NODE_TEXT:
        case GUMBO_NODE_CDATA:
            if (isStyle(node->parent)) {
                out += CssBounds::bounded(node->v.text.text);
            } else if (step.rawText) {
                out += node->v.text.text;
            } else {
                appendEscaped(out, node->v.text.text, false);
            }
            break;
        case GUMBO_NODE_ELEMENT:
        case GUMBO_NODE_TEMPLATE: {
            const GumboTag tag = node->v.element.tag;
            const int inlines = isInline(node) ? step.inlines + 1 : 0;
            if (folded(node, inlines)) {
                pushChildren(node, step);
                break;
            }
            if (!budget.take(step.depth) && !holdsText(tag)) {
                if (!isInline(node)) {
                    stack.push_back({node, step.depth, true, false, false, 0, 0, false, {}});
                }
                pushChildren(node, step);
                break;
            }
            const bool deepest = step.depth >= PageSource::kMaxDepth && !holdsText(tag);
            // A table part placed among siblings would build its table around them again.
            const bool asDiv =
                isTablePart(tag) &&
                (step.hoisted || step.tables >= PageSource::kMaxTableNesting ||
                 (tag == GUMBO_TAG_TABLE ? !budget.takeTable(node) : step.blockTable));
            const int tables = step.tables + (tag == GUMBO_TAG_TABLE && !asDiv ? 1 : 0);
            const bool blockTable = tag == GUMBO_TAG_TABLE ? asDiv : step.blockTable;
            const std::string name = asDiv ? "div" : tagName(node);
            const bool hasEnd = asDiv || !isVoid(tag);
            out += "<" + name;
            const GumboVector& attributes = node->v.element.attributes;
            for (unsigned int i = 0; i < attributes.length; ++i) {
                const auto* attr = static_cast<const GumboAttribute*>(attributes.data[i]);
                out += " ";
                out += attr->name;
                out += "=\"";
                appendEscaped(out, attr->value, true);
                out += "\"";
            }
            out += ">";
            if (!deepest) {
                if (hasEnd) {
                    stack.push_back({node, step.depth, true, false, false, 0, 0, false, name});
                }
                pushChildren(node, {nullptr,
                                    step.depth + 1,
                                    false,
                                    holdsRawText(tag),
                                    false,
                                    tables,
                                    inlines,
                                    blockTable,
                                    {}});
            } else {
                // Its children follow it at its own depth, and theirs after them.
                if (hasEnd) {
                    out += "</" + name + ">";
                }
                pushChildren(node,
                             {nullptr, step.depth, false, false, true, tables, 0, blockTable, {}});
            }
            break;
        }
        default:
            break;
        }
    }
    return out;
}

// The page's text alone, for a page that stays too deep however it is written.
std::string textOnly(const Parse& parse) {
    std::string out = "<pre>";
    walk(parse.document(), [&](const GumboNode* node, Nesting) {
        if (node->type == GUMBO_NODE_TEXT || node->type == GUMBO_NODE_CDATA ||
            node->type == GUMBO_NODE_WHITESPACE) {
            appendEscaped(out, node->v.text.text, false);
        }
    });
    return out + "</pre>";
}

bool isStyleSheetLink(const GumboNode* node) {
    const char* rel = attribute(node, "rel");
    if (!rel) {
        return false;
    }
    std::string lowered(rel);
    std::transform(lowered.begin(), lowered.end(), lowered.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lowered.find("stylesheet") != std::string::npos;
}

} // namespace

std::string PageSource::escaped(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    appendEscaped(out, text, false);
    return out;
}

std::string PageSource::withoutNuls(std::string text) {
    static constexpr std::string_view replacement = "\xEF\xBF\xBD";
    if (text.find('\0') == std::string::npos) {
        return text;
    }
    std::string out;
    out.reserve(text.size() + 16);
    for (char c : text) {
        if (c == '\0') {
            out += replacement;
        } else {
            out += c;
        }
    }
    return out;
}

PageSource PageSource::parse(std::string html) {
    PageSource source;
    source.html_ = TagBudget::cut(withoutNuls(std::move(html)), kMaxParsedTags);
    auto parse = std::make_unique<Parse>(source.html_);
    for (int tries = 0; parse->tooDeep(); ++tries) {
        std::string written = tries < kFlatteningTries ? flattened(*parse) : textOnly(*parse);
        // One tree at a time: a long page's takes hundreds of megabytes.
        parse.reset();
        source.html_ = std::move(written);
        parse = std::make_unique<Parse>(source.html_);
    }
    source.depth_ = parse->depth();
    // Links are asked for under the <base> met so far; <style> blocks are read at the end, under
    // the last.
    std::string base;
    std::vector<std::string> styleBlocks;
    walk(parse->document(), [&](const GumboNode* node, Nesting) {
        if (node->type != GUMBO_NODE_ELEMENT) {
            return;
        }
        switch (node->v.element.tag) {
        case GUMBO_TAG_BASE:
            if (const char* href = attribute(node, "href")) {
                base = href;
            }
            break;
        case GUMBO_TAG_LINK:
            if (const char* href = attribute(node, "href");
                href && *href && isStyleSheetLink(node)) {
                source.sheets_.push_back({href, base});
            }
            break;
        case GUMBO_TAG_STYLE:
            styleBlocks.push_back(textOf(node));
            break;
        default:
            break;
        }
    });
    for (const auto& block : styleBlocks) {
        for (auto& href : cssImports(block)) {
            source.sheets_.push_back({std::move(href), base});
        }
    }
    return source;
}

} // namespace web
