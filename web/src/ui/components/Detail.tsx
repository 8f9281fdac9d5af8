import { titleCase } from '@tvh/common/naming/textCase';
import styles from './Detail.module.css';

type DetailValue = string | number | null | undefined | ReadonlyArray<{ subject?: unknown }>;

function shown(value: DetailValue): string {
  if (Array.isArray(value)) {
    const subjects = value.map((v) => String(v?.subject ?? ''));
    return subjects.length === 1 ? subjects[0] : subjects.map((s) => `${s}, `).join('');
  }
  if (typeof value === 'string') return titleCase(value);
  return value === null || value === undefined ? '' : String(value);
}

/** "name: value" on a detail page; text values in title case, subject lists comma-joined. */
export function Detail({ name, value }: { name: string; value: DetailValue }) {
  return (
    <p className={styles.detail}>
      <span className={styles.name}>{name}:</span>{' '}
      <span className={styles.value}>{shown(value)}</span>
    </p>
  );
}
