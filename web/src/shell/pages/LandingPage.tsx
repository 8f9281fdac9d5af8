import { Navigate } from 'react-router-dom';
import { readStoredAuth } from '../../auth/storedAuth';
import { APP_VERSION } from '../../config/appVersion';
import { OfflineSignInSlot } from '../signInSlots';
import { SIGN_IN_PATH } from '../startPath';
import styles from './LandingPage.module.css';

/** The start page: a returning user signs in again here without the server. */
export function LandingPage() {
  const auth = readStoredAuth();
  if (!auth) return <Navigate to={SIGN_IN_PATH} replace />;
  return (
    <main className={styles.page}>
      <section className={styles.intro}>
        <div className={styles.brand}>
          <img src="/logo.png" alt="app logo" className={styles.logo} />
          <span className={styles.name}>Tarvenhall</span>
          <span className={styles.version}>v{APP_VERSION}</span>
        </div>
        <p className={styles.tagline}>
          Drive excellence with the smartest tools at your fingertips.
        </p>
        <h1 className={styles.heading}>Your school deserves more</h1>
        <p className={styles.lead}>
          Make management a breeze and focus on what matters most – student success!
        </p>
      </section>
      <section
        className={styles.form}
        data-slot="offline-sign-in"
        data-role={auth.type ?? 'teacher'}
      >
        <OfflineSignInSlot role={auth.type ?? 'teacher'} />
      </section>
    </main>
  );
}
