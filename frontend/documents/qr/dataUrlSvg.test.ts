import { describe, expect, it } from 'vitest';
import { matriceQr, encoderQr } from './encoderQr';
import { dataUrlSvg, imageSvg, PREFIXE_DATA_URL_SVG } from './dataUrlSvg';

const PREFIXE = 'data:image/svg+xml;charset=utf-8,';

function svgDe(dataUrl: string): string {
  expect(dataUrl.startsWith(PREFIXE)).toBe(true);
  return decodeURIComponent(dataUrl.slice(PREFIXE.length));
}

describe('imageSvg', () => {
  it.each<[string, string, number]>([
    ['empty text, 220 px', '', 220],
    ['join link, 200 px as on the invitation card', 'http://192.168.1.20:47820/rejoindre-equipe?invite=482913', 200],
    ['version 7 text, 64 px', 'v'.repeat(150), 64],
  ])('%s: size, view box with quiet zone, one path with a square per dark module', (_nom, texte, taille) => {
    const { modules } = matriceQr(texte);
    const svg = imageSvg(modules, taille);
    const cote = modules.length + 8;
    expect(svg).toMatch(/^<svg xmlns="http:\/\/www\.w3\.org\/2000\/svg" /);
    expect(svg).toContain(`width="${taille}" height="${taille}"`);
    expect(svg).toContain(`viewBox="0 0 ${cote} ${cote}"`);
    expect(svg).toContain('<rect width="100%" height="100%" fill="#FFFFFF"/>');
    expect(svg.match(/<path /g)).toHaveLength(1);

    const chemin = /<path d="([^"]*)" fill="([^"]*)"\/>/.exec(svg);
    expect(chemin?.[2]).toBe('#111318');
    const carres = [...chemin![1]!.matchAll(/M(\d+),(\d+)h1v1h-1z/g)];
    expect(carres.map((m) => m[0]).join('')).toBe(chemin![1]);
    const dessines = new Set(carres.map((m) => `${Number(m[2]) - 4},${Number(m[1]) - 4}`));
    const sombres = new Set<string>();
    modules.forEach((ligne, r) => ligne.forEach((s, c) => s && sombres.add(`${r},${c}`)));
    expect(carres).toHaveLength(sombres.size);
    expect(dessines).toEqual(sombres);
  });
});

describe('encoderQr', () => {
  it.each<[string, number | undefined, string]>([
    ['default size', undefined, '220'],
    ['invitation card size', 200, '200'],
  ])('%s: data URL of the image at %s px', (_nom, taille, attendu) => {
    const texte = 'http://192.168.1.20:47820/rejoindre-equipe?invite=123456';
    const url = taille === undefined ? encoderQr(texte) : encoderQr(texte, taille);
    expect(url.startsWith(PREFIXE_DATA_URL_SVG)).toBe(true);
    expect(PREFIXE_DATA_URL_SVG).toBe(PREFIXE);
    expect(svgDe(url)).toBe(imageSvg(matriceQr(texte).modules, Number(attendu)));
  });

  it('percent-encodes the characters a URL cannot carry as they are', () => {
    const corps = encoderQr('http://192.168.1.20:47820/').slice(PREFIXE.length);
    expect(corps).not.toMatch(/[<>"# ]|%(?![0-9A-F]{2})/);
    expect(corps).toContain('%23111318');
    expect(dataUrlSvg('<a href="#x">é</a>')).toBe(PREFIXE + '%3Ca%20href%3D%22%23x%22%3E%C3%A9%3C%2Fa%3E');
  });
});
