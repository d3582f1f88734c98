/*
 * Builds the script the window runs first in a page, which exposes the command bridge over the
 * window's named script-message handler.
 */
#include "host/bridge_script.h"

#include "host/content_policy.h"

namespace vontar::host {

// The handler name is spliced between two raw literals. Without that handler the script does
// nothing. invoke rejects arguments that JSON cannot carry, resolves with `valeur` and rejects
// with `erreur`. Both globals are fixed as frozen, non-writable, non-configurable properties.
std::string window_bridge_script() {
  // The handler is looked up once, before any page script runs, so a page cannot swap it.
  return std::string(R"JS((() => {
  'use strict';
  const handlers = window.webkit && window.webkit.messageHandlers;
  const handler = handlers && handlers[')JS") +
         kScriptMessageName + R"JS('];
  if (!handler) return;
  const post = handler.postMessage.bind(handler);
  const invoke = (commande, args) => {
    let message;
    try {
      message = JSON.stringify({ commande: String(commande), arguments: args === undefined ? {} : args });
    } catch (e) {
      return Promise.reject('Arguments impossibles à transmettre à l\'application : ' + e);
    }
    return post(message).then((texte) => {
      const reponse = JSON.parse(texte);
      if (reponse.ok) return reponse.valeur;
      throw reponse.erreur;
    });
  };
  const pont = Object.freeze({ invoke });
  const fixe = (nom, valeur) => Object.defineProperty(window, nom, { value: valeur, enumerable: false, configurable: false, writable: false });
  fixe('__VONTAR_PONT__', pont);
  fixe('vontarHote', Object.freeze({ core: pont }));
})();
)JS";
}

}  // namespace vontar::host
