import { describe, expect, it } from 'vitest';
import { APPLICATION } from '../../model/application';
import { destinataireWhatsApp } from './destinataireWhatsApp';

describe('WhatsApp recipient of an invitation', () => {
  it.each([
    ['+242 06 123 45 67', '+242 06 123 45 67'],
    ['  06 123 45 67 ', '06 123 45 67'],
    ['', APPLICATION.assistanceWhatsApp],
    [undefined, APPLICATION.assistanceWhatsApp],
    ['+242', APPLICATION.assistanceWhatsApp],
    ['+242 ', APPLICATION.assistanceWhatsApp],
    ['—', APPLICATION.assistanceWhatsApp],
  ])('%j', (telephone, attendu) => expect(destinataireWhatsApp(telephone, '+242 ')).toBe(attendu));
});
