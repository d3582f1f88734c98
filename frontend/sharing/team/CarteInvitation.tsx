/**
 * The current invitation: code, exact link, the ready-to-send message with its copy and
 * WhatsApp buttons, and the QR Code of the link for a phone in the same room.
 */
import { useMemo } from 'react';
import type { Invitation } from '../../accounts/invitations/Invitation';
import { messageInvitation } from '../../accounts/invitations/messageInvitation';
import { encoderQr } from '../../documents/qr/encoderQr';
import { ouvrirWhatsApp } from '../../documents/output/ouvrirWhatsApp';
import { APPLICATION } from '../../model/application';
import { Icone } from '../../ui/Icone';
import { destinataireWhatsApp } from './destinataireWhatsApp';

export const MESSAGE_COPIE_IMPOSSIBLE =
  "La copie a échoué : le presse-papiers n'est pas accessible sur cet appareil. Sélectionnez le texte ci-dessus et copiez-le à la main.";

async function copier(texte: string, reussite: string): Promise<string> {
  try {
    await navigator.clipboard.writeText(texte);
    return reussite;
  } catch {
    return MESSAGE_COPIE_IMPOSSIBLE;
  }
}

export function CarteInvitation({
  invitation,
  nomWifi,
  nomProprietaire,
  prefixeTelephone,
  onMessage,
}: {
  invitation: Invitation;
  nomWifi: string;
  nomProprietaire: string;
  prefixeTelephone: string;
  onMessage: (texte: string) => void;
}) {
  const texte = messageInvitation(APPLICATION.titre, invitation, nomWifi, nomProprietaire);
  const qr = useMemo(() => encoderQr(invitation.lien_local, 200), [invitation.lien_local]);

  const envoyer = async () => {
    const resultat = await ouvrirWhatsApp(texte, destinataireWhatsApp(invitation.telephone_whatsapp, prefixeTelephone));
    onMessage(resultat.message);
  };

  return (
    <section className="vontar-carte vontar-equipe-carte vontar-equipe-invitation" data-testid="bloc-invitation">
      <div className="vontar-equipe-invitation-texte">
        <p>
          Code d'invitation 15 minutes :{' '}
          <strong className="vontar-equipe-code" data-testid="code-invitation-genere">
            {invitation.code}
          </strong>
        </p>
        <p>
          Lien exact :{' '}
          <span className="vontar-equipe-lien" data-testid="lien-invitation-genere">
            {invitation.lien_local}
          </span>
        </p>
        <pre className="vontar-equipe-message-invitation" data-testid="message-invitation">
          {texte}
        </pre>
        <div className="vontar-equipe-ligne">
          <button
            type="button"
            className="vontar-btn"
            data-testid="btn-copier-lien-invitation"
            onClick={() =>
              void copier(invitation.lien_local, "Lien d'invitation exact copié dans le presse-papiers.").then(onMessage)
            }
          >
            <Icone nom="copier" />
            Copier le lien
          </button>
          <button
            type="button"
            className="vontar-btn"
            data-testid="btn-copier-invitation"
            onClick={() => void copier(texte, "Message d'invitation copié dans le presse-papiers.").then(onMessage)}
          >
            <Icone nom="copier" />
            Copier l'invitation
          </button>
          <button type="button" className="vontar-btn" data-testid="btn-whatsapp-invitation" onClick={() => void envoyer()}>
            <Icone nom="partage" />
            Envoyer sur WhatsApp
          </button>
        </div>
      </div>
      <figure className="vontar-equipe-qr">
        <img src={qr} width={176} height={176} alt={`QR Code invitation ${invitation.code}`} data-testid="qr-invitation-wifi" />
        <figcaption>Scanner pour rejoindre</figcaption>
      </figure>
    </section>
  );
}
