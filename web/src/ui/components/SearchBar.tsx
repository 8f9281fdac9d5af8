import { KitInput } from '../kit/KitControls';
import styles from './SearchBar.module.css';

/** A list page's search field with the count of what it shows. */
export function SearchBar({
  label,
  placeholder,
  value,
  onChange,
  count,
}: {
  label: string;
  placeholder: string;
  value: string;
  onChange(text: string): void;
  count: string;
}) {
  return (
    <div className={styles.toolbar}>
      <KitInput
        type="search"
        aria-label={label}
        placeholder={placeholder}
        value={value}
        onChange={(e) => onChange(e.target.value)}
        className={styles.search}
      />
      <span className={styles.count}>{count}</span>
    </div>
  );
}
