import { APPLICATION } from '../model/application';

/** The two logos above the unlock card, also shown by the collaborator's join screen. */
export function LogosDeverrouillage({ testIdLogo }: { testIdLogo?: string }) {
  return (
    <div className="vontar-deverrouillage-logos">
      <img
        className="vontar-deverrouillage-logo"
        src="./favicon.svg"
        width={64}
        height={64}
        alt={`Logo DOD ${APPLICATION.titre}`}
        data-testid={testIdLogo}
      />
      <span className="vontar-deverrouillage-marque">
        <img src="./medias/logos/vontar-logo.svg" height={36} alt="Logo VONTAR" />
      </span>
    </div>
  );
}
