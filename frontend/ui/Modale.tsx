import type { ReactNode } from 'react';

/** A modal layer: a dialog with its label, drawn over a dimmed page. */
export function Modale({
  libelle,
  titre,
  testId,
  children,
  actions,
}: {
  libelle: string;
  titre?: string;
  testId?: string;
  children?: ReactNode;
  actions?: ReactNode;
}) {
  return (
    <div className="vontar-modal-fond">
      <div className="vontar-modal" role="dialog" aria-modal="true" aria-label={libelle} data-testid={testId}>
        {titre ? <h2>{titre}</h2> : null}
        {children}
        {actions ? <div className="vontar-modal-actions">{actions}</div> : null}
      </div>
    </div>
  );
}
