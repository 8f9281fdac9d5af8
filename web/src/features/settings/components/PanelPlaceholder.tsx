import styles from './PanelPlaceholder.module.css';

/** The place of a settings panel that this version of the application does not have yet. */
export function PanelPlaceholder({ name }: { name: string }) {
  return (
    <p className={styles.note}>
      <span className={styles.name}>{name}</span> will be available here in a coming update.
    </p>
  );
}
