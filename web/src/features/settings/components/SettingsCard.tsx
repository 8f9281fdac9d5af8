import type { ReactNode } from 'react';
import { KitButton } from '@/ui/kit/KitButton';
import { cardId } from '../sections';
import styles from './SettingsCard.module.css';

export interface CardAction {
  label: string;
  onClick: () => void;
  disabled?: boolean;
}

/** One section of the settings page, which the sidebar scrolls to. */
export function SettingsCard({
  section,
  title,
  hint,
  action,
  children,
}: {
  section: string;
  title: string;
  hint?: ReactNode;
  action?: CardAction;
  children?: ReactNode;
}) {
  return (
    <section id={cardId(section)} className={styles.card} aria-labelledby={`${cardId(section)}-t`}>
      <header className={styles.head}>
        <div>
          <h2 id={`${cardId(section)}-t`} className={styles.title}>
            {title}
          </h2>
          {hint ? <p className={styles.hint}>{hint}</p> : null}
        </div>
        {action ? (
          <KitButton onClick={action.onClick} disabled={action.disabled}>
            {action.label}
          </KitButton>
        ) : null}
      </header>
      <div className={styles.body}>{children}</div>
    </section>
  );
}
