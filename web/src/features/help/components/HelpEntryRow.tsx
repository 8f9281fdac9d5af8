import type { HelpEntry } from '../content/types';
import styles from '../pages/HelpPage.module.css';
import { Highlight } from './Highlight';
import { HelpIcon } from './HelpIcon';

export function HelpEntryRow({
  item,
  isOpen,
  onToggle,
  query,
}: {
  item: HelpEntry;
  isOpen: boolean;
  onToggle: () => void;
  query: string;
}) {
  const answerId = `help-answer-${item.category}-${item.id}`;
  return (
    <li className={isOpen ? `${styles.entry} ${styles.open}` : styles.entry}>
      <button
        type="button"
        className={styles.question}
        aria-expanded={isOpen}
        aria-controls={isOpen ? answerId : undefined}
        onClick={onToggle}
      >
        <span>
          <Highlight text={item.q} query={query} />
        </span>
        <HelpIcon name="chevron" className={styles.chevron} />
      </button>
      {isOpen ? (
        <div id={answerId} className={styles.answer}>
          <p>
            <Highlight text={item.a} query={query} />
          </p>
          {item.steps?.length ? (
            <ol className={styles.steps}>
              {item.steps.map((step, i) => (
                <li key={i}>
                  <Highlight text={step} query={query} />
                </li>
              ))}
            </ol>
          ) : null}
        </div>
      ) : null}
    </li>
  );
}
