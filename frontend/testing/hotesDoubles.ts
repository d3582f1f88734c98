/**
 * Small working stand-ins for the two hosts, shaped as the page finds them: the desktop bridge
 * (`__VONTAR_PONT__.invoke`) and the Android runtime with its `VontarNative` plugin. Each records
 * its calls; a command or method named in `echecs` rejects with the given text, as the hosts do.
 */
import type { PluginVontarNative } from '../host/pluginAndroid';
import type { Portee } from '../host/porteeGlobale';

export type Appel = [nom: string, args: unknown];

export function bureauDouble(reponses: Record<string, unknown> = {}, echecs: Record<string, string> = {}) {
  const appels: Appel[] = [];
  const portee: Portee = {
    __VONTAR_PONT__: {
      invoke: (commande: string, args: unknown) => {
        appels.push([commande, args]);
        if (commande in echecs) return Promise.reject(echecs[commande]);
        return Promise.resolve(reponses[commande] ?? null);
      },
    },
  };
  return { portee, appels };
}

type MethodesDocuments = 'saveFile' | 'shareFile' | 'renderPdfPages' | 'openWhatsApp' | 'printPdf';

export function androidDouble(
  reponses: Partial<Record<MethodesDocuments, unknown>> = {},
  echecs: Partial<Record<MethodesDocuments, string>> = {},
  sans: MethodesDocuments[] = [],
) {
  const appels: Appel[] = [];
  const methode = (nom: MethodesDocuments) => (args: unknown) => {
    appels.push([nom, args]);
    const echec = echecs[nom];
    return echec === undefined ? Promise.resolve(reponses[nom] ?? {}) : Promise.reject(new Error(echec));
  };
  const sansPartage = () => Promise.reject(new Error('méthode de partage Wi-Fi non utilisée ici'));
  const plugin: PluginVontarNative = {
    startWifiServer: sansPartage,
    stopWifiServer: sansPartage,
    wifiServerStatus: sansPartage,
    updateWifiSnapshot: sansPartage,
    pullWifiMutations: sansPartage,
    revokeWifiSession: sansPartage,
  };
  for (const nom of ['saveFile', 'shareFile', 'renderPdfPages', 'openWhatsApp', 'printPdf'] as const) {
    if (!sans.includes(nom)) Object.assign(plugin, { [nom]: methode(nom) });
  }
  const portee: Portee = { vontarNatif: { estPlateformeNative: () => true, plugins: { VontarNative: plugin } } };
  return { portee, appels };
}
