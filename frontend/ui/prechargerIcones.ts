/**
 * Loads the given icons into the page before a screen shows them. An icon is an SVG image, and
 * the browser parses each file into a document of its own the first time one is drawn: some 15 ms
 * of the first opening of a module. The images are kept here, as the browser keeps a loaded
 * image only while something refers to it.
 */
import { urlIcone } from './Icone';

const gardees: HTMLImageElement[] = [];

export function prechargerIcones(noms: readonly string[]): void {
  for (const nom of noms) {
    const image = new Image();
    image.src = urlIcone(nom);
    gardees.push(image);
  }
}
