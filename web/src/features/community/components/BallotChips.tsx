import { X } from 'lucide-react';
import { fullName } from '@tvh/common/naming/personName';
import styles from './community.module.css';

type Nominee = { id: string; firstName?: string | null; lastName?: string | null };

/** The ballot's nominees as chips; pressing one takes that nominee off the ballot. */
export function BallotChips<T extends Nominee>({
  ballot,
  onRemove,
}: {
  ballot: readonly T[];
  onRemove: (nominee: T) => void;
}) {
  return (
    <div className={styles.chips}>
      {ballot.map((p) => (
        <button
          key={p.id}
          type="button"
          className={styles.chip}
          aria-label={`Remove ${fullName(p)}`}
          onClick={() => onRemove(p)}
        >
          {fullName(p)} <X size={12} aria-hidden="true" />
        </button>
      ))}
    </div>
  );
}
