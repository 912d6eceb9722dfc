// Screens from data: WidgetCreator makes a widget from its numbered kind, WidgetSetter applies a
// list of text parameters to it, and UIFactory runs each request as an order through fixed steps
// (order, pick, package, ship), also from a layout record that names, places, scales and wires it.
#pragma once

#include "Engine/base/Types.h"
#include "Engine/widget/Widget.h"

#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace Common
{

enum WidgetType : int
{
    WidgetTypeWidget = 1,
    WidgetTypeLayout = 2,
    WidgetTypeButton = 3,
    WidgetTypeCheckBox = 4,
    WidgetTypeImageView = 5,
    WidgetTypeText = 6,
    WidgetTypeTextAtlas = 7,
    WidgetTypeLoadingBar = 8,
    WidgetTypeScrollView = 9,
    WidgetTypeListView = 10,
    WidgetTypeSlider = 11,
    WidgetTypeTextField = 12,
    WidgetTypeTextBMFont = 13,
    WidgetTypePageView = 14,
    WidgetTypeNone = 15,
    WidgetTypeRichText = 16,
    WidgetTypeHBox = 20,
};

using Params = std::vector<std::string>;

class WidgetCreator
{
public:
    static engine::ui::Widget* createWidget(int type);
};

class WidgetSetter
{
public:
    static bool setWidgetProperty(int type, engine::ui::Widget* widget, const Params& params);
};

class s_LayoutInfo
{
public:
    enum Placement : int
    {
        AtPoint = 1,
        AtFraction = 2,
        Centred = 3,
    };
    const std::string& getnode_name() const { return node_name; }
    int getnode_type() const { return node_type; }
    engine::Vec2 getnode_pos() const { return node_pos; }
    int getpic_count() const { return pic_count; }
    const std::string& getpic_1() const { return pic_1; }
    const std::string& getpic_2() const { return pic_2; }
    const std::string& getpic_3() const { return pic_3; }
    const std::string& getcallback_name() const { return callback_name; }
    float getnode_scale() const { return node_scale; }
    int getnode_layout() const { return node_layout; }

    std::string node_name;
    int node_type = WidgetTypeWidget;
    engine::Vec2 node_pos;
    int pic_count = 0;
    std::string pic_1, pic_2, pic_3;
    std::string callback_name;
    float node_scale = 1;
    int node_layout = 0;
};

class LayoutSetter
{
public:
    static bool setLayoutProperty(engine::ui::Widget* widget, const s_LayoutInfo* info);
};

class LayoutCreator
{
public:
    static engine::ui::Widget* createWidgetWithLayout(const s_LayoutInfo* info);
};

class UIFactory
{
public:
    using Callback = std::function<void(engine::ui::Widget*)>;

    struct s_Order
    {
        s_Order() : id(getOrderID()) {}
        s_Order(const s_Order&) = default;
        s_Order& operator=(const s_Order&) = default;
        // A move leaves only the destination referring to the widget.
        s_Order(s_Order&& other) noexcept : s_Order(static_cast<const s_Order&>(other))
        {
            other.widget = nullptr;
        }
        s_Order& operator=(s_Order&& other) noexcept
        {
            *this = static_cast<const s_Order&>(other);
            other.widget = nullptr;
            return *this;
        }
        static int getOrderID() { return orderIDNext++; }
        static int orderIDNext;

        int id;
        int type = 0;
        // Kept while the order exists, so that a finished order hands back a live widget.
        engine::Ref<engine::ui::Widget> widget;
        bool complete = false;
        std::string description = "nil";
        Params params;
        Callback callback;
    };

    static UIFactory* getInstance();
    UIFactory();
    ~UIFactory();

    s_Order produceUI(int type, const Params& params, Callback callback);
    s_Order produceUI(const s_LayoutInfo* info);

    s_Order _manufactureProduct(int type, const Params& params, Callback callback);
    s_Order _order(int type, const Params& params, Callback callback);
    bool _pick(s_Order& order);
    bool _package(s_Order& order);
    bool _ship(s_Order& order);
    engine::ui::Widget* _getWidgetWithType(int type) { return WidgetCreator::createWidget(type); }
    bool _setWidgetProperty(int type, engine::ui::Widget* widget, const Params& params)
    {
        return WidgetSetter::setWidgetProperty(type, widget, params);
    }
    void _completeOrder(s_Order& order) { order.complete = true; }
    bool _isOrderComplete(int id) const;
    s_Order _getNextOrder() { return s_Order(); }
    void _layoutSetter(engine::ui::Widget* widget, const s_LayoutInfo* info, int unused);
    bool _init();
    void _clear();

    static std::shared_ptr<UIFactory> m_instance;
    static std::once_flag instance_created;

private:
    std::deque<s_Order> m_orders;
    std::vector<s_Order> m_completed;
};

} // namespace Common
