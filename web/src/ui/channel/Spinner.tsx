import styles from './Spinner.module.css';

export function Spinner({ light = false }: { light?: boolean }) {
  return (
    <span className={light ? `${styles.spinner} ${styles.light}` : styles.spinner} aria-hidden />
  );
}
