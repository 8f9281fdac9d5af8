// The open scheme's title, status, progress, co-authors and sign-off button.
import { KitBadge, KitButton, type KitBadgeTone } from '@/ui/kit';
import {
  progressPercent,
  progressText,
  schemeStatusLabel,
  type Scheme,
  type SignOffButton,
} from '../scheme/schemeModel';
import styles from './Scheme.module.css';

const TONES: Record<string, KitBadgeTone> = {
  DRAFT: 'muted',
  PENDING_ADMIN_APPROVAL: 'info',
  REVISION_REQUESTED: 'warn',
  APPROVED: 'ok',
};

export function SchemeHeader({
  scheme,
  pending,
  signOff,
  onSignOff,
}: {
  scheme: Scheme;
  pending: number;
  signOff: SignOffButton | null;
  onSignOff: () => void;
}) {
  const percent = progressPercent(scheme);
  return (
    <div className={styles.panel}>
      <div className={styles.headRow}>
        <h2 className={styles.title}>{scheme.displayName}</h2>
        <KitBadge tone={TONES[scheme.status] ?? 'muted'}>
          {schemeStatusLabel(scheme.status)}
        </KitBadge>
      </div>
      <div
        className={styles.bar}
        role="progressbar"
        aria-label="Weeks completed"
        aria-valuenow={percent}
        aria-valuemin={0}
        aria-valuemax={100}
      >
        <div className={styles.barFill} style={{ width: `${percent}%` }} />
      </div>
      <p className={styles.muted}>{progressText(scheme, pending)}</p>
      <div className={styles.headRow}>
        <ul className={styles.chips} aria-label="Co-authors">
          {scheme.coAuthors.map((c) => (
            <li key={c.id} className={styles.chip}>
              {c.signedOff ? '✓' : '○'} {c.teacher?.firstName ?? ''} {c.teacher?.lastName ?? ''}
            </li>
          ))}
        </ul>
        {signOff ? (
          <KitButton disabled={signOff.disabled} onClick={onSignOff}>
            {signOff.label}
          </KitButton>
        ) : null}
      </div>
    </div>
  );
}
