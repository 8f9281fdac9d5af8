// Buttons that scroll to each section card.
import styles from './Analytics.module.css';

export function scrollToSection(key: string) {
  document
    .getElementById(`analytics-${key}`)
    ?.scrollIntoView?.({ behavior: 'smooth', block: 'start' });
}

export function JumpBar({ entries }: { entries: readonly { key: string; title: string }[] }) {
  return (
    <nav className={styles.jumpBar} aria-label="Sections">
      {entries.map((e) => (
        <button
          key={e.key}
          type="button"
          className={styles.jump}
          onClick={() => scrollToSection(e.key)}
        >
          {e.title}
        </button>
      ))}
    </nav>
  );
}
