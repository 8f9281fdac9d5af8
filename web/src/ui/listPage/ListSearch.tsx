import styles from './ListSearch.module.css';

export interface ListSearchProps {
  value: string;
  onChange: (value: string) => void;
  placeholder: string;
  label: string;
}

/** The list pages' search box, with a button that clears what was typed. */
export function ListSearch({ value, onChange, placeholder, label }: ListSearchProps) {
  return (
    <div className={styles.search}>
      <input
        type="search"
        className={styles.input}
        placeholder={placeholder}
        aria-label={label}
        value={value}
        onChange={(e) => onChange(e.target.value)}
      />
      {value ? (
        <button
          type="button"
          className={styles.clear}
          aria-label="Clear search"
          onClick={() => onChange('')}
        >
          ✕
        </button>
      ) : null}
    </div>
  );
}
