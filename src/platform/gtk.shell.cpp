// GTK 3 + WebKitGTK 4.1 implementation of the window shell.
#include <glib-unix.h>
#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <csignal>
#include <thread>

#include "platform/shell.h"

namespace mizanet::platform {
namespace {

// One name serves as the message handler's name and as the script world of the port script. The
// handler is registered only in that world.
constexpr const char* kPortName = "mizanet";
constexpr const char* kPortWorld = "mizanet";

// Empty when there is no view or it has no URI yet.
std::string current_uri(WebKitWebView* view) {
  const char* uri = view ? webkit_web_view_get_uri(view) : nullptr;
  return uri ? uri : "";
}

// Takes its own references to the WebKit reply and the JavaScript context and releases them in the
// destructor. The message handler may therefore keep it and answer after on_script_message has
// returned.
class GtkReply final : public Reply {
 public:
  GtkReply(WebKitScriptMessageReply* reply, JSCContext* context)
      : reply_(webkit_script_message_reply_ref(reply)), context_(JSC_CONTEXT(g_object_ref(context))) {}
  ~GtkReply() override {
    webkit_script_message_reply_unref(reply_);
    g_object_unref(context_);
  }
  // The JSON reaches the page as a string value, not a parsed object.
  void resolve(const std::string& json_value) override {
    JSCValue* value = jsc_value_new_string(context_, json_value.c_str());
    webkit_script_message_reply_return_value(reply_, value);
    g_object_unref(value);
  }
  void reject(const std::string& message) override {
    webkit_script_message_reply_return_error_message(reply_, message.c_str());
  }

 private:
  WebKitScriptMessageReply* reply_;
  JSCContext* context_;
};

class GtkShell final : public Shell {
 public:
  // Records the constructing thread, which on_loop_thread compares against.
  explicit GtkShell(bool automation) : automation_(automation), loop_thread_(std::this_thread::get_id()) {}

  // Order: automation on the shared default context, then scripts and the message handler on a new
  // content manager, then the view, the window and the page load. options_ and on_message_ are
  // stored because the callbacks read them later.
  Result<void> create_window(const WindowOptions& options, MessageHandler on_message) override {
    options_ = options;
    on_message_ = std::move(on_message);

    WebKitWebContext* context = webkit_web_context_get_default();
    if (automation_) {
      webkit_web_context_set_automation_allowed(context, TRUE);
      g_signal_connect(context, "automation-started", G_CALLBACK(&GtkShell::on_automation_started), this);
    }

    WebKitUserContentManager* content = webkit_user_content_manager_new();
    add_script(content, options.page_script, nullptr);
    add_script(content, options.port_script, kPortWorld);
    // The signal detail "mizanet" matches kPortName, so only that handler's messages reach
    // on_script_message.
    g_signal_connect(content, "script-message-with-reply-received::mizanet",
                     G_CALLBACK(&GtkShell::on_script_message), this);
    webkit_user_content_manager_register_script_message_handler_with_reply(content, kPortName, kPortWorld);

    GObject* view = G_OBJECT(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", context, "user-content-manager",
                                          content, "is-controlled-by-automation", automation_, nullptr));
    // The view holds its own reference to the content manager, so the local reference is dropped.
    g_object_unref(content);
    if (view == nullptr) return fail("Pencere açılamadı: web görünümü oluşturulamadı.");
    view_ = WEBKIT_WEB_VIEW(view);

    window_ = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    gtk_window_set_title(GTK_WINDOW(window_), options.title.c_str());
    // The window label becomes the window role, and the same label tags every PageMessage.
    gtk_window_set_role(GTK_WINDOW(window_), options.label.c_str());
    gtk_window_set_default_size(GTK_WINDOW(window_), options.width, options.height);
    GdkGeometry hints{};
    hints.min_width = options.min_width;
    hints.min_height = options.min_height;
    // Only a minimum size is hinted; there is no maximum.
    gtk_window_set_geometry_hints(GTK_WINDOW(window_), nullptr, &hints, GDK_HINT_MIN_SIZE);
    gtk_container_add(GTK_CONTAINER(window_), GTK_WIDGET(view_));
    // Closing the window clears both pointers and leaves the main loop.
    g_signal_connect(window_, "destroy", G_CALLBACK(&GtkShell::on_destroy), this);

    webkit_web_view_load_uri(view_, options.url.c_str());
    gtk_widget_show_all(window_);
    return {};
  }

  // Does nothing before create_window or after destroy, when window_ is null. Otherwise it shows,
  // deiconifies and raises the window, then focuses the view.
  void present() override {
    if (window_ == nullptr) return;
    gtk_widget_show(window_);
    gtk_window_deiconify(GTK_WINDOW(window_));
    gtk_window_present_with_time(GTK_WINDOW(window_), GDK_CURRENT_TIME);
    gtk_widget_grab_focus(GTK_WIDGET(view_));
  }

  void run_page_script(const std::string& script) override {
    if (view_ == nullptr) return;
    // No callback is passed, so the result and any script error are discarded.
    webkit_web_view_evaluate_javascript(view_, script.c_str(), -1, nullptr, nullptr, nullptr, nullptr, nullptr);
  }

  // The task moves to the heap, and GLib owns it from here on. The callback runs it once on the
  // default main context, and the destroy notify deletes it. When the calling thread already owns
  // that context, GLib may run the task at once instead of queueing it. The result is always true.
  bool post(std::function<void()> task) override {
    auto* heap = new std::function<void()>(std::move(task));
    g_main_context_invoke_full(
        nullptr, G_PRIORITY_DEFAULT,
        [](gpointer data) -> gboolean {
          (*static_cast<std::function<void()>*>(data))();
          return G_SOURCE_REMOVE;
        },
        heap, [](gpointer data) { delete static_cast<std::function<void()>*>(data); });
    return true;
  }

  bool on_loop_thread() const override { return std::this_thread::get_id() == loop_thread_; }

  int run() override {
    // A terminate or interrupt signal ends the loop like closing the window, so clean-up runs.
    for (int signal_number : {SIGTERM, SIGINT, SIGHUP}) {
      g_unix_signal_add(
          signal_number,
          [](gpointer self_ptr) -> gboolean {
            static_cast<GtkShell*>(self_ptr)->quit(0);
            // The source stays installed, so every later signal calls quit again.
            return G_SOURCE_CONTINUE;
          },
          this);
    }
    gtk_main();
    // on_destroy leaves exit_code_ unchanged, so a window close with no earlier quit returns 0.
    return exit_code_;
  }

  void quit(int code) override {
    exit_code_ = code;
    // Outside a running loop only the code is stored.
    if (gtk_main_level() > 0) gtk_main_quit();
  }

 private:
  // An empty source adds no script. With a world name the script runs in that isolated world,
  // otherwise in the page's own. Both inject at document start, top frame only. The manager keeps
  // its own reference, so the local one is released.
  static void add_script(WebKitUserContentManager* content, const std::string& source, const char* world) {
    if (source.empty()) return;
    WebKitUserScript* script =
        world ? webkit_user_script_new_for_world(source.c_str(), WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                                                 WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, world, nullptr, nullptr)
              : webkit_user_script_new(source.c_str(), WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                                       WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, nullptr, nullptr);
    webkit_user_content_manager_add_script(content, script);
    webkit_user_script_unref(script);
  }

  static gboolean on_script_message(WebKitUserContentManager*, JSCValue* value, WebKitScriptMessageReply* reply,
                                    gpointer self_ptr) {
    auto* self = static_cast<GtkShell*>(self_ptr);
    // The body is the value's string form; a null string becomes an empty body.
    char* text = jsc_value_to_string(value);
    PageMessage message{text ? text : "", self->options_.label,
                        current_uri(self->view_)};
    g_free(text);
    auto answer = std::make_shared<GtkReply>(reply, jsc_value_get_context(value));
    // Each message gets its own GtkReply. With no handler set, the reply is dropped unanswered.
    if (self->on_message_) self->on_message_(message, std::move(answer));
    return TRUE;
  }

  // An automation session that asks for a new view gets the one existing view, which is null after
  // the window is destroyed.
  static WebKitWebView* on_create_web_view(WebKitAutomationSession*, gpointer self_ptr) {
    return static_cast<GtkShell*>(self_ptr)->view_;
  }

  // Connected only when create_window ran with automation on. The session is named after the
  // window title.
  static void on_automation_started(WebKitWebContext*, WebKitAutomationSession* session, gpointer self_ptr) {
    auto* self = static_cast<GtkShell*>(self_ptr);
    WebKitApplicationInfo* info = webkit_application_info_new();
    webkit_application_info_set_name(info, self->options_.title.c_str());
    webkit_automation_session_set_application_info(session, info);
    webkit_application_info_unref(info);
    g_signal_connect(session, "create-web-view", G_CALLBACK(&GtkShell::on_create_web_view), self);
  }

  // Nulling both pointers makes present and run_page_script return early instead of touching
  // destroyed widgets.
  static void on_destroy(GtkWidget*, gpointer self_ptr) {
    auto* self = static_cast<GtkShell*>(self_ptr);
    self->window_ = nullptr;
    self->view_ = nullptr;
    if (gtk_main_level() > 0) gtk_main_quit();
  }

  bool automation_;
  std::thread::id loop_thread_;
  WindowOptions options_;
  MessageHandler on_message_;
  // Null until create_window and again after the window is destroyed.
  GtkWidget* window_ = nullptr;
  WebKitWebView* view_ = nullptr;
  // Set by quit and returned by run.
  int exit_code_ = 0;
};

}  // namespace

// gtk_init runs before the shell exists and removes the toolkit's own options from argc and argv.
std::unique_ptr<Shell> create_shell(int& argc, char**& argv, bool automation) {
  gtk_init(&argc, &argv);
  return std::make_unique<GtkShell>(automation);
}

}  // namespace mizanet::platform
