import { describe, expect, it } from 'vitest';
import { pluginAndroid, type PluginVontarNative } from './pluginAndroid';
import { pontBureau, texteErreur } from './pontBureau';
import { hotePresent } from './hotePresent';
import type { Portee } from './porteeGlobale';

const plugin = {} as PluginVontarNative;
const runtime = (natif: boolean | (() => boolean), avecPlugin = true) => ({
  estPlateformeNative: typeof natif === 'function' ? natif : () => natif,
  plugins: avecPlugin ? { VontarNative: plugin } : {},
});

describe('host detection', () => {
  it('prefers the public bridge form, then the internal one, and calls each on its own object', async () => {
    const publique = {
      core: {
        nom: 'public',
        invoke(this: { nom: string }, c: string) {
          return Promise.resolve(`${this.nom}:${c}`);
        },
      },
    };
    const interne = {
      nom: 'interne',
      invoke(this: { nom: string }, c: string) {
        return Promise.resolve(`${this.nom}:${c}`);
      },
    };
    await expect(pontBureau({ vontarHote: publique, __VONTAR_PONT__: interne })!.invoke('x')).resolves.toBe('public:x');
    await expect(pontBureau({ __VONTAR_PONT__: interne })!.invoke('y')).resolves.toBe('interne:y');
    await expect(pontBureau({ vontarHote: { core: {} }, __VONTAR_PONT__: interne })!.invoke('z')).resolves.toBe('interne:z');
  });

  it.each<[string, Portee]>([
    ['an empty page', {}],
    ['a public form without invoke', { vontarHote: { core: { invoke: 'non' } } }],
    ['an internal form without invoke', { __VONTAR_PONT__: {} }],
    ['another framework’s globals', { __TAURI__: { core: { invoke: () => null } } }],
  ])('finds no desktop bridge in %s', (_nom, portee) => {
    expect(pontBureau(portee)).toBeNull();
  });

  it.each<[string, Portee, boolean]>([
    ['native runtime with the plugin', { vontarNatif: runtime(true) }, true],
    ['runtime not on the native platform', { vontarNatif: runtime(false) }, false],
    ['runtime without the plugin', { vontarNatif: runtime(true, false) }, false],
    [
      'runtime whose platform check throws',
      {
        vontarNatif: runtime(() => {
          throw new Error('x');
        }),
      },
      false,
    ],
    ['no runtime', {}, false],
  ])('Android plugin: %s', (_nom, portee, present) => {
    expect(pluginAndroid(portee)).toBe(present ? plugin : null);
    expect(hotePresent(portee)).toBe(present);
  });

  it('counts the desktop bridge as a host', () => {
    expect(hotePresent({ __VONTAR_PONT__: { invoke: () => Promise.resolve(null) } })).toBe(true);
  });

  it('reads error texts whatever the rejection carries', () => {
    expect(texteErreur('Caractère base64 invalide')).toBe('Caractère base64 invalide');
    expect(texteErreur(new Error('Écriture fichier impossible : x'))).toBe('Écriture fichier impossible : x');
  });
});
