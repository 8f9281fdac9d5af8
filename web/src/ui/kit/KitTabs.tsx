import styles from './KitTabs.module.css';

export interface KitTabsProps<V extends string> {
  tabs: ReadonlyArray<readonly [V, string]>;
  value: V;
  onChange: (value: V) => void;
}

export function KitTabs<V extends string>({ tabs, value, onChange }: KitTabsProps<V>) {
  return (
    <div className={styles.tabs} role="tablist">
      {tabs.map(([key, label]) => (
        <button
          key={key}
          type="button"
          role="tab"
          aria-selected={key === value}
          className={key === value ? `${styles.tab} ${styles.active}` : styles.tab}
          onClick={() => onChange(key)}
        >
          {label}
        </button>
      ))}
    </div>
  );
}
