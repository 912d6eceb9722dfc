#include "Common/UIFramework/UIFactory.h"

#include "Common/Helper/CommonHelper.h"
#include "Common/Log/Logger.h"
#include "Common/UIFramework/UIRegistry.h"
#include "Engine/widget/Widgets.h"

namespace Common
{

int UIFactory::s_Order::orderIDNext = 0;
std::shared_ptr<UIFactory> UIFactory::m_instance;
std::once_flag UIFactory::instance_created;

namespace ui = engine::ui;

namespace
{

using Plist = ui::TextureResType;

template <class T>
T* widgetAs(ui::Widget* widget)
{
    return dynamic_cast<T*>(widget);
}

int toInt(const std::string& text)
{
    return CommonHelper::String2Int(text);
}

float toFloat(const std::string& text)
{
    return CommonHelper::String2Float(text);
}

using Setter = bool (*)(ui::Widget*, const Params&);

// Each kind: its widget's maker and what its parameter forms set. A setter answers false only
// when the widget is not of its kind; a count that matches no form sets nothing.
struct Kind
{
    int type;
    ui::Widget* (*make)();
    Setter set; // null: nothing to set, always true
};

template <class T>
ui::Widget* make()
{
    return T::create();
}

bool setButton(ui::Widget* widget, const Params& p)
{
    auto* button = widgetAs<ui::Button>(widget);
    if (!button)
        return false;
    if (p.size() == 1)
        button->loadTextures(p[0], p[0], p[0], Plist::Local);
    else if (p.size() == 3)
        button->loadTextures(p[0], p[1], p[2], Plist::Plist);
    return true;
}

bool setCheckBox(ui::Widget* widget, const Params& p)
{
    auto* box = widgetAs<ui::CheckBox>(widget);
    if (!box)
        return false;
    if (p.size() == 1)
        box->loadTextures(p[0], p[0], p[0], p[0], p[0], Plist::Local);
    else if (p.size() == 5)
        box->loadTextures(p[0], p[1], p[2], p[3], p[4], Plist::Plist);
    return true;
}

bool setImageView(ui::Widget* widget, const Params& p)
{
    auto* image = widgetAs<ui::ImageView>(widget);
    if (!image)
        return false;
    if (p.size() == 1)
        image->loadTexture(p[0], Plist::Plist);
    return true;
}

bool setText(ui::Widget* widget, const Params& p)
{
    auto* text = widgetAs<ui::Text>(widget);
    if (!text)
        return false;
    if (p.size() == 3)
    {
        text->setString(p[0]);
        text->setFontName(p[1]);
        text->setFontSize(static_cast<float>(toInt(p[2])));
    }
    return true;
}

bool setTextAtlas(ui::Widget* widget, const Params& p)
{
    auto* atlas = widgetAs<ui::TextAtlas>(widget);
    if (!atlas)
        return false;
    if (p.size() == 5)
        atlas->setProperty(p[0], p[1], toInt(p[2]), toInt(p[3]), p[4]);
    return true;
}

bool setLoadingBar(ui::Widget* widget, const Params& p)
{
    auto* bar = widgetAs<ui::LoadingBar>(widget);
    if (!bar)
        return false;
    if (p.size() == 2)
    {
        bar->loadTexture(p[0], Plist::Plist);
        bar->setPercent(toFloat(p[1]));
    }
    return true;
}

bool setSlider(ui::Widget* widget, const Params& p)
{
    auto* slider = widgetAs<ui::Slider>(widget);
    if (!slider)
        return false;
    if (p.size() == 5)
    {
        slider->loadBarTexture(p[0], Plist::Plist);
        slider->loadSlidBallTextures(p[1], p[2], p[3], Plist::Plist);
        slider->setPercent(static_cast<int>(toFloat(p[4])));
    }
    return true;
}

bool setTextField(ui::Widget* widget, const Params& p)
{
    auto* field = widgetAs<ui::TextField>(widget);
    if (!field)
        return false;
    if (p.size() == 3)
    {
        field->setPlaceHolder(p[0]);
        field->setFontName(p[1]);
        field->setFontSize(toInt(p[2]));
    }
    return true;
}

bool setTextBMFont(ui::Widget* widget, const Params& p)
{
    auto* text = widgetAs<ui::TextBMFont>(widget);
    if (!text)
        return false;
    if (p.size() == 2)
    {
        text->setString(p[0]);
        text->setFntFile(p[1]);
    }
    return true;
}

const Kind kKinds[] = {
    {WidgetTypeWidget, make<ui::Widget>, nullptr},
    {WidgetTypeLayout, make<ui::Layout>, nullptr},
    {WidgetTypeButton, make<ui::Button>, setButton},
    {WidgetTypeCheckBox, make<ui::CheckBox>, setCheckBox},
    {WidgetTypeImageView, make<ui::ImageView>, setImageView},
    {WidgetTypeText, make<ui::Text>, setText},
    {WidgetTypeTextAtlas, make<ui::TextAtlas>, setTextAtlas},
    {WidgetTypeLoadingBar, make<ui::LoadingBar>, setLoadingBar},
    {WidgetTypeScrollView, make<ui::ScrollView>, nullptr},
    {WidgetTypeListView, make<ui::ListView>, nullptr},
    {WidgetTypeSlider, make<ui::Slider>, setSlider},
    {WidgetTypeTextField, make<ui::TextField>, setTextField},
    {WidgetTypeTextBMFont, make<ui::TextBMFont>, setTextBMFont},
    {WidgetTypePageView, make<ui::PageView>, nullptr},
    {WidgetTypeRichText, make<ui::RichText>, nullptr},
    // The horizontal box is made but has no parameter forms.
    {WidgetTypeHBox, make<ui::HBox>, nullptr},
};

const Kind* kindOf(int type)
{
    for (const Kind& kind : kKinds)
        if (kind.type == type)
            return &kind;
    return nullptr;
}

} // namespace

ui::Widget* WidgetCreator::createWidget(int type)
{
    const Kind* kind = kindOf(type);
    return kind ? kind->make() : nullptr;
}

bool WidgetSetter::setWidgetProperty(int type, ui::Widget* widget, const Params& params)
{
    if (type < WidgetTypeWidget || type > WidgetTypeRichText || type == WidgetTypeNone)
        return false;
    const Kind* kind = kindOf(type);
    if (!kind || !kind->set)
        return true;
    if (!widget || params.empty())
        return false;
    return kind->set(widget, params);
}

bool LayoutSetter::setLayoutProperty(ui::Widget* widget, const s_LayoutInfo* info)
{
    return widget && info;
}

ui::Widget* LayoutCreator::createWidgetWithLayout(const s_LayoutInfo* info)
{
    if (!info)
        return nullptr;
    ui::Widget* widget = WidgetCreator::createWidget(info->getnode_type());
    if (!widget)
    {
        Logger::log_warn("create widget error, widget type = %d", info->getnode_type());
        return nullptr;
    }
    if (!LayoutSetter::setLayoutProperty(widget, info))
    {
        Logger::log_warn("set widget layout error, widget type = %d", info->getnode_type());
        return nullptr;
    }
    return widget;
}

UIFactory* UIFactory::getInstance()
{
    std::call_once(instance_created, [] { m_instance = std::make_shared<UIFactory>(); });
    return m_instance.get();
}

UIFactory::UIFactory()
{
    _init();
}

UIFactory::~UIFactory()
{
    _clear();
}

bool UIFactory::_init()
{
    _clear();
    return true;
}

void UIFactory::_clear()
{
    m_orders.clear();
    m_completed.clear();
}

UIFactory::s_Order UIFactory::produceUI(int type, const Params& params, Callback callback)
{
    return _manufactureProduct(type, params, std::move(callback));
}

UIFactory::s_Order UIFactory::produceUI(const s_LayoutInfo* info)
{
    Params params;
    if (!info)
        return _getNextOrder();
    const std::string* pictures[] = {&info->getpic_1(), &info->getpic_2(), &info->getpic_3()};
    const int count = info->getpic_count();
    if (count >= 1 && count <= 3)
        for (int i = 0; i < count; ++i)
            params.push_back(*pictures[i]);
    return _manufactureProduct(info->getnode_type(), params,
                               [this, info](ui::Widget* widget) { _layoutSetter(widget, info, 0); });
}

UIFactory::s_Order UIFactory::_manufactureProduct(int type, const Params& params, Callback callback)
{
    s_Order order = _order(type, params, std::move(callback));
    // A kind that makes no widget gives an order that is neither picked nor shipped.
    if (!order.widget)
    {
        Logger::log_error("create widget error, widget type = %d", type);
        return order;
    }
    if (!_pick(order))
        Logger::log_error("pick order error!");
    if (!_package(order))
        Logger::log_error("package order error!");
    if (!_ship(order))
        Logger::log_error("ship order error!");
    return order;
}

UIFactory::s_Order UIFactory::_order(int type, const Params& params, Callback callback)
{
    ui::Widget* widget = _getWidgetWithType(type);
    s_Order order;
    order.widget = widget;
    order.type = type;
    if (widget)
        order.description = widget->getDescription();
    order.params = params;
    order.callback = std::move(callback);
    return order;
}

bool UIFactory::_pick(s_Order& order)
{
    return _setWidgetProperty(order.type, order.widget.get(), order.params);
}

bool UIFactory::_package(s_Order& order)
{
    if (order.callback)
        order.callback(order.widget.get());
    return true;
}

bool UIFactory::_ship(s_Order& order)
{
    _completeOrder(order);
    return true;
}

bool UIFactory::_isOrderComplete(int id) const
{
    for (const s_Order& order : m_completed)
        if (order.id == id)
            return true;
    return false;
}

void UIFactory::_layoutSetter(ui::Widget* widget, const s_LayoutInfo* info, int)
{
    if (!widget || !info)
        return;
    widget->setName(info->getnode_name());
    switch (info->getnode_layout())
    {
    case s_LayoutInfo::AtPoint:
        widget->setPosition(info->getnode_pos());
        break;
    case s_LayoutInfo::AtFraction:
        widget->setPositionPercent(info->getnode_pos());
        widget->setPositionType(ui::PositionType::Percent);
        break;
    case s_LayoutInfo::Centred:
        widget->setPositionPercent({0.5f, 0.5f});
        widget->setPositionType(ui::PositionType::Percent);
        break;
    default:
        break;
    }
    widget->setScale(info->getnode_scale());
    const std::string callbackName = info->getcallback_name();
    if (callbackName.empty())
        return;
    widget->addTouchEventListener(
        [callbackName](engine::Object* sender, ui::Widget::TouchEventType kind) {
            UICallbackManger::getInstance()->getLogicReceiver()->onBtnUniCallback(sender, kind, callbackName);
        });
}

} // namespace Common
