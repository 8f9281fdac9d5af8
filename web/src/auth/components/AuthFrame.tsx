import type { ReactNode } from 'react';
import { APP_VERSION } from '../../config/appVersion';
import styles from './AuthFrame.module.css';

/** The two-sided frame of the sign-in and sign-up pages: the welcome banner and the form. */
export function AuthFrame({ children }: { children: ReactNode }) {
  return (
    <main className={styles.frame}>
      <section className={styles.banner}>
        <h2 className={styles.bannerTitle}>Your school deserves more</h2>
        <p className={styles.bannerText}>
          Make management a breeze and focus on what matters most – student success!
        </p>
      </section>
      <section className={styles.panel}>
        <header className={styles.brand}>
          <img className={styles.logo} src="/logo192.png" alt="app logo" />
          <div>
            <h1 className={styles.name}>
              Tarvenhall <span className={styles.version}>v{APP_VERSION}</span>
            </h1>
            <p className={styles.tagline}>
              Drive excellence with the smartest tools at your fingertips.
            </p>
          </div>
        </header>
        <div className={styles.body}>{children}</div>
      </section>
    </main>
  );
}
