import type { ReactNode } from 'react';
import { KitButton } from '@/ui/kit';
import styles from './StepFrame.module.css';

interface StepFrameProps {
  label: string;
  step: number;
  title: string;
  children: ReactNode;
  onSave?: () => void;
  saveLabel?: string;
  onSkip?: () => void;
  skipLabel?: string;
  disabled?: boolean;
}

/** One card of the setup wizard: its heading, its form, and its buttons. */
export function StepFrame({
  label,
  step,
  title,
  children,
  onSave,
  saveLabel,
  onSkip,
  skipLabel,
  disabled,
}: StepFrameProps) {
  return (
    <article className={styles.card} aria-label={label}>
      <header className={styles.header}>
        <span className={styles.eyebrow}>
          Step {step} · {label}
        </span>
        <h2 className={styles.title}>{title}</h2>
      </header>
      <div className={styles.body}>{children}</div>
      {onSave || onSkip ? (
        <footer className={styles.footer}>
          {onSkip && skipLabel ? (
            <KitButton kind="ghost" onClick={onSkip} disabled={disabled}>
              {skipLabel}
            </KitButton>
          ) : null}
          {onSave ? (
            <KitButton onClick={onSave} disabled={disabled}>
              {saveLabel ?? (step === 7 ? 'Save and Finish' : 'Save and Continue')}
            </KitButton>
          ) : null}
        </footer>
      ) : null}
    </article>
  );
}
