/** The file saver's base64, kept where the documents have always taken it from. */
export { octetsEnBase64, texteEnBase64 } from '../../host/octetsEnBase64';
