// The window shell on Linux: GTK 3 and WebKitGTK 4.1. Everything runs on the main thread.
// The web view only ever shows pages of our own scheme: other top-level navigations and new
// windows are refused, so no foreign page can reach the bridge's script messages.
// Built as a module of its own (window_shell_module.h), loaded by the host only when a window
// opens: browser mode never maps GTK or WebKit.
#include <cairo.h>
#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <cstdlib>
#include <memory>

#include "platform/window_shell.h"
#include "platform/window_shell_module.h"

namespace vontar::platform {

namespace {

// State shared by every callback through its user-data pointer. It lives on run_gtk_window's stack
// and only borrows the caller's config, handlers, self-test and report, so it is valid exactly
// while gtk_main runs.
struct Shell {
  const WindowConfig* config = nullptr;
  const WindowHandlers* handlers = nullptr;
  const SelfTest* self_test = nullptr;
  SelfTestReport* report = nullptr;
  GtkWidget* window = nullptr;
  WebKitWebView* view = nullptr;
  bool self_test_started = false;
};

bool is_own_page(const Shell& shell, const char* uri) {
  if (uri == nullptr) return false;
  const std::string prefix = shell.config->scheme + "://" + shell.config->scheme_host + "/";
  return std::string_view(uri).starts_with(prefix);
}

// --- Our scheme ------------------------------------------------------------------------

void serve_request(WebKitURISchemeRequest* request, gpointer data) {
  auto* shell = static_cast<Shell*>(data);
  const char* uri = webkit_uri_scheme_request_get_uri(request);
  std::optional<ServedFile> file;
  // A request for another host of the scheme never reaches the serve callback and ends as not
  // found.
  if (is_own_page(*shell, uri)) {
    std::string path = webkit_uri_scheme_request_get_path(request);
    // An empty path is asked for as the site root "/".
    file = shell->handlers->serve(path.empty() ? "/" : path);
  }
  if (!file) {
    GError* error = g_error_new(G_IO_ERROR, G_IO_ERROR_NOT_FOUND, "Fichier introuvable : %s", uri);
    webkit_uri_scheme_request_finish_error(request, error);
    g_error_free(error);
    return;
  }
  // The size is read here because the move below empties file->bytes.
  const gsize size = file->bytes.size();
  // The bytes move into a heap string that the GBytes deletes when its last reference goes, so the
  // content is not copied again and outlives this function.
  auto* copy = new std::string(std::move(file->bytes));
  GBytes* bytes = g_bytes_new_with_free_func(
      copy->data(), size, [](gpointer p) { delete static_cast<std::string*>(p); }, copy);
  GInputStream* stream = g_memory_input_stream_new_from_bytes(bytes);
  g_bytes_unref(bytes);
  WebKitURISchemeResponse* response = webkit_uri_scheme_response_new(stream, static_cast<gint64>(size));
  webkit_uri_scheme_response_set_content_type(response, file->content_type.c_str());
  webkit_uri_scheme_response_set_status(response, 200, "OK");
  SoupMessageHeaders* headers = soup_message_headers_new(SOUP_MESSAGE_HEADERS_RESPONSE);
  // Every served file carries the configured policy; nosniff stops the engine from treating it as
  // another type than the one given.
  soup_message_headers_append(headers, "Content-Security-Policy", shell->config->content_security_policy.c_str());
  soup_message_headers_append(headers, "Content-Type", file->content_type.c_str());
  soup_message_headers_append(headers, "X-Content-Type-Options", "nosniff");
  webkit_uri_scheme_response_set_http_headers(response, headers);  // takes the headers
  webkit_uri_scheme_request_finish_with_response(request, response);
  g_object_unref(response);
  g_object_unref(stream);
}

// --- Bridge ------------------------------------------------------------------------------

gboolean on_bridge_message(WebKitUserContentManager*, JSCValue* value, WebKitScriptMessageReply* reply, gpointer data) {
  auto* shell = static_cast<Shell*>(data);
  JSCContext* context = jsc_value_get_context(value);
  std::string answer;
  // Refused when the view is not on one of our pages or the payload is not a string; the refusal
  // still goes back as the reply, so the page always gets an answer.
  if (!is_own_page(*shell, webkit_web_view_get_uri(shell->view)) || !jsc_value_is_string(value)) {
    answer = R"({"ok":false,"erreur":"Appel refusé : cette page n'a pas accès aux commandes de l'application."})";
  } else {
    char* text = jsc_value_to_string(value);
    // An exception must not unwind through GTK's C frames; the handler answers failures itself,
    // so this only meets what it could not (memory running out while writing the answer).
    try {
      answer = shell->handlers->bridge(text);
    } catch (...) {
      answer = R"({"ok":false,"erreur":"Commande impossible : erreur inattendue dans l'application."})";
    }
    g_free(text);
  }
  JSCValue* result = jsc_value_new_string(context, answer.c_str());
  webkit_script_message_reply_return_value(reply, result);
  g_object_unref(result);
  return TRUE;
}

gboolean on_decide_policy(WebKitWebView*, WebKitPolicyDecision* decision, WebKitPolicyDecisionType type,
                          gpointer data) {
  auto* shell = static_cast<Shell*>(data);
  if (type == WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION) {
    webkit_policy_decision_ignore(decision);
    return TRUE;
  }
  // Other decision types, such as responses, keep WebKit's default by returning FALSE.
  if (type != WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION) return FALSE;
  auto* navigation = WEBKIT_NAVIGATION_POLICY_DECISION(decision);
  WebKitNavigationAction* action = webkit_navigation_policy_decision_get_navigation_action(navigation);
  const char* uri = webkit_uri_request_get_uri(webkit_navigation_action_get_request(action));
  // A top-level navigation to anything but our own pages is ignored and the view stays where it
  // is; the start URL passes through this check too.
  if (!is_own_page(*shell, uri)) {
    webkit_policy_decision_ignore(decision);
    return TRUE;
  }
  return FALSE;
}

// --- Self-test hook -----------------------------------------------------------------------

gboolean finish_self_test(gpointer data) {
  auto* shell = static_cast<Shell*>(data);
  // Runs 600 ms after the shrink request and records the size the window really has, which the web
  // view's minimum size keeps above 100 × 100 when that minimum is larger; destroying the window
  // then ends gtk_main.
  gtk_window_get_size(GTK_WINDOW(shell->window), &shell->report->width_after_shrink,
                      &shell->report->height_after_shrink);
  gtk_widget_destroy(shell->window);
  return G_SOURCE_REMOVE;
}

// Third step of the self-test: the PNG is written only when a capture came back, otherwise
// screenshot_written stays false; either way the window is asked to shrink and given 600 ms before
// its size is read.
void on_snapshot(GObject* source, GAsyncResult* result, gpointer data) {
  auto* shell = static_cast<Shell*>(data);
  GError* error = nullptr;
  cairo_surface_t* surface = webkit_web_view_get_snapshot_finish(WEBKIT_WEB_VIEW(source), result, &error);
  if (surface != nullptr) {
    shell->report->screenshot_written =
        cairo_surface_write_to_png(surface, shell->self_test->screenshot_path.c_str()) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(surface);
  } else {
    g_clear_error(&error);
  }
  gtk_window_resize(GTK_WINDOW(shell->window), 100, 100);
  g_timeout_add(600, finish_self_test, shell);
}

// Second step: stores the script's result as JSON text, or "null" with the error message when the
// call failed, then waits 300 ms before the snapshot.
void on_self_test_script(GObject* source, GAsyncResult* result, gpointer data) {
  auto* shell = static_cast<Shell*>(data);
  GError* error = nullptr;
  JSCValue* value = webkit_web_view_call_async_javascript_function_finish(WEBKIT_WEB_VIEW(source), result, &error);
  if (value != nullptr) {
    char* json = jsc_value_to_json(value, 0);
    // When no JSON text comes back the result is the text null, with no error set.
    shell->report->result_json = json != nullptr ? json : "null";
    g_free(json);
    g_object_unref(value);
  } else {
    shell->report->result_json = "null";
    shell->report->error = error != nullptr ? error->message : "échec du script";
    g_clear_error(&error);
  }
  // Let the page paint what the script changed before the capture.
  g_timeout_add(
      300,
      [](gpointer d) -> gboolean {
        auto* s = static_cast<Shell*>(d);
        // Only the visible region is captured, so the PNG shows what the window shows.
        webkit_web_view_get_snapshot(s->view, WEBKIT_SNAPSHOT_REGION_VISIBLE, WEBKIT_SNAPSHOT_OPTIONS_NONE, nullptr,
                                     on_snapshot, s);
        return G_SOURCE_REMOVE;
      },
      shell);
}

void on_load_changed(WebKitWebView* view, WebKitLoadEvent event, gpointer data) {
  auto* shell = static_cast<Shell*>(data);
  // First step: only the first finished load of a run with a self-test starts it, so later
  // navigations between our pages do not run the script again.
  if (event != WEBKIT_LOAD_FINISHED || shell->self_test == nullptr || shell->self_test_started) return;
  shell->self_test_started = true;
  // Length -1 means the script text ends at its nul; no arguments, world, source URI or
  // cancellable are passed.
  webkit_web_view_call_async_javascript_function(view, shell->self_test->script.c_str(), -1, nullptr, nullptr, nullptr,
                                                 nullptr, on_self_test_script, shell);
}

WebKitWebContext* make_context(const WindowConfig& config) {
  WebKitWebsiteDataManager* data = nullptr;
  // Without a data folder the storage is ephemeral; with one, data goes to the folder and the
  // cache to its cache subfolder, e.g. "data" gives "data/cache".
  if (config.data_folder.empty()) {
    data = webkit_website_data_manager_new_ephemeral();
  } else {
    const std::string cache = config.data_folder + "/cache";
    data = webkit_website_data_manager_new("base-data-directory", config.data_folder.c_str(), "base-cache-directory",
                                           cache.c_str(), nullptr);
  }
  WebKitWebContext* context = webkit_web_context_new_with_website_data_manager(data);
  g_object_unref(data);
  return context;
}

std::optional<std::string> run_gtk_window(const WindowConfig& config, const WindowHandlers& handlers,
                                          const std::optional<SelfTest>& self_test, SelfTestReport* report) {
  // gtk_init_check returns on failure where gtk_init would end the process; the message names the
  // DISPLAY value when one is set, e.g. « :0 ».
  if (!gtk_init_check(nullptr, nullptr)) {
    const char* display = std::getenv("DISPLAY");
    return std::string("impossible d'ouvrir l'affichage graphique") +
           (display != nullptr ? std::string(" « ") + display + " »" : std::string()) + ".";
  }

  // Every callback below receives &shell, which stays valid because gtk_main returns before this
  // function does.
  Shell shell;
  shell.config = &config;
  shell.handlers = &handlers;
  shell.self_test = self_test ? &*self_test : nullptr;
  shell.report = report;

  WebKitWebContext* context = make_context(config);
  WebKitSecurityManager* security = webkit_web_context_get_security_manager(context);
  // Our scheme is registered as a secure origin and allowed in CORS requests before any view uses
  // the context.
  webkit_security_manager_register_uri_scheme_as_secure(security, config.scheme.c_str());
  webkit_security_manager_register_uri_scheme_as_cors_enabled(security, config.scheme.c_str());
  // No destroy notify is given: WebKit does not own the shell.
  webkit_web_context_register_uri_scheme(context, config.scheme.c_str(), serve_request, &shell, nullptr);

  WebKitUserContentManager* content = webkit_user_content_manager_new();
  const std::string own_pages = config.scheme + "://" + config.scheme_host + "/*";
  const char* allow[] = {own_pages.c_str(), nullptr};
  WebKitUserScript* bridge = webkit_user_script_new(config.bridge_script.c_str(), WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                                                    WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, allow, nullptr);
  webkit_user_content_manager_add_script(content, bridge);
  webkit_user_script_unref(bridge);
  // The detailed signal name makes on_bridge_message receive only this handler's messages; it is
  // connected before the handler is registered.
  const std::string signal = "script-message-with-reply-received::" + config.message_name;
  g_signal_connect(content, signal.c_str(), G_CALLBACK(on_bridge_message), &shell);
  webkit_user_content_manager_register_script_message_handler_with_reply(content, config.message_name.c_str(), nullptr);

  shell.view = WEBKIT_WEB_VIEW(
      g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", context, "user-content-manager", content, nullptr));
  g_object_unref(content);
  g_object_unref(context);
  WebKitSettings* settings = webkit_web_view_get_settings(shell.view);
  webkit_settings_set_enable_developer_extras(settings, FALSE);
  webkit_settings_set_javascript_can_open_windows_automatically(settings, FALSE);
  g_signal_connect(shell.view, "decide-policy", G_CALLBACK(on_decide_policy), &shell);
  g_signal_connect(shell.view, "load-changed", G_CALLBACK(on_load_changed), &shell);

  shell.window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  gtk_widget_set_name(shell.window, config.label.c_str());
  gtk_window_set_title(GTK_WINDOW(shell.window), config.title.c_str());
  gtk_window_set_default_size(GTK_WINDOW(shell.window), config.width, config.height);
  // The web view's size request is the window's minimum inner size; GTK and the window
  // manager both refuse to go below it.
  gtk_widget_set_size_request(GTK_WIDGET(shell.view), config.min_width, config.min_height);
  gtk_container_add(GTK_CONTAINER(shell.window), GTK_WIDGET(shell.view));
  // Destroying the window, by the user or by the self-test, ends gtk_main.
  g_signal_connect(shell.window, "destroy", G_CALLBACK(gtk_main_quit), nullptr);

  webkit_web_view_load_uri(shell.view, config.start_url.c_str());
  gtk_widget_show_all(shell.window);
  gtk_main();
  return std::nullopt;
}

}  // namespace

}  // namespace vontar::platform

// Entry point found by dlsym: it fills the caller's outcome with run_gtk_window's result, and a
// std::exception thrown inside becomes a failure message instead.
extern "C" __attribute__((visibility("default"))) void vontar_window_shell_run(
    const vontar::platform::WindowShellCall* call) {
  // An exception must not cross the module's C entry point.
  try {
    *call->outcome = vontar::platform::run_gtk_window(*call->config, *call->handlers, *call->self_test, call->report);
  } catch (const std::exception& e) {
    *call->outcome = std::string("erreur inattendue de la fenêtre (") + e.what() + ").";
  }
}
