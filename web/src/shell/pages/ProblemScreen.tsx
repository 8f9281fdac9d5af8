import type { ReactNode } from 'react';
import { useNavigate } from 'react-router-dom';
import styles from './ProblemScreen.module.css';

/** The frame of the error and not-found screens: a sign, a title, details and two ways out. */
export function ProblemScreen({ title, children }: { title: string; children?: ReactNode }) {
  const navigate = useNavigate();
  return (
    <main className={styles.screen}>
      <div className={styles.card}>
        <div className={styles.sign} aria-hidden>
          ⚠
        </div>
        <h1>{title}</h1>
        {children}
        <div className={styles.actions}>
          <button
            type="button"
            className={styles.primary}
            onClick={() => window.location.replace('/')}
          >
            Go to Homepage
          </button>
          <button type="button" className={styles.secondary} onClick={() => navigate(-1)}>
            Go Back
          </button>
        </div>
      </div>
    </main>
  );
}
