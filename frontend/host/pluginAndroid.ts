/**
 * The Android host, a separate program that embeds the same front end. Inside it, its native
 * runtime is the global `vontarNatif`: it says whether the page runs on the native platform
 * and holds the plugin objects, among them `VontarNative`. This file is the one place that
 * knows that shape. Each sharing method answers an object whose `json` member holds the same
 * JSON text as the desktop command. The document methods are optional: an older Android host
 * may lack them, and callers then take the browser's path.
 */
import { porteeGlobale, type Portee } from './porteeGlobale';

export interface ReponseJson {
  json: string;
}

export interface PluginVontarNative {
  startWifiServer(args: { port: number; snapshotJson: string }): Promise<ReponseJson>;
  stopWifiServer(): Promise<unknown>;
  wifiServerStatus(): Promise<ReponseJson>;
  updateWifiSnapshot(args: { snapshotJson: string }): Promise<ReponseJson>;
  pullWifiMutations(): Promise<ReponseJson>;
  revokeWifiSession(args: { token: string }): Promise<unknown>;
  saveFile?(args: { filename: string; mimeType: string; base64: string; folder: string; openAfter: boolean }): Promise<{
    path?: string;
  }>;
  shareFile?(args: { filename: string; mimeType: string; base64: string; title: string; folder: string }): Promise<unknown>;
  renderPdfPages?(args: { base64: string; maxWidth: number }): Promise<{ pages?: unknown }>;
  openWhatsApp?(args: { url: string }): Promise<unknown>;
  printPdf?(args: { filename: string; base64: string; jobName: string; orientation: string }): Promise<unknown>;
}

export interface RuntimeNatif {
  estPlateformeNative(): boolean;
  plugins: { VontarNative?: PluginVontarNative };
}

export const NOM_RUNTIME_NATIF = 'vontarNatif';

export function pluginAndroid(portee: Portee = porteeGlobale()): PluginVontarNative | null {
  const runtime = portee[NOM_RUNTIME_NATIF] as Partial<RuntimeNatif> | undefined;
  if (!runtime || typeof runtime.estPlateformeNative !== 'function') return null;
  let natif = false;
  try {
    natif = runtime.estPlateformeNative() === true;
  } catch {
    natif = false;
  }
  return natif ? (runtime.plugins?.VontarNative ?? null) : null;
}
