import { localTime, proofSummary } from './dutyFormat';
import type { StaffDuty } from './dutyTypes';
import styles from './Duties.module.css';

/** What the duty asks as proof, and what the staff app has brought in so far. */
export function DutyProofCell({ duty }: { duty: StaffDuty }) {
  const started = duty.startEvidence?.at;
  const distance = duty.startEvidence?.distanceM;
  const photos = (duty.evidencePhotos ?? []).filter((p) => p.url);
  return (
    <div className={styles.stack}>
      <span>{proofSummary(duty.proof)}</span>
      {started ? (
        <span className={styles.sub}>
          Started {localTime(started)}
          {typeof distance === 'number' ? ` · ${Math.round(distance)} m` : ''}
        </span>
      ) : null}
      {photos.length ? (
        <span className={styles.photos}>
          {photos.map((p, i) => (
            <a key={p.url ?? i} href={p.url ?? undefined} target="_blank" rel="noreferrer">
              Photo {i + 1}
            </a>
          ))}
        </span>
      ) : null}
    </div>
  );
}
