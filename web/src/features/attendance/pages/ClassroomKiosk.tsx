// The page a classroom screen keeps open: its room, and a code that changes every 30 seconds
// for teachers to scan or type. It runs without sign-in; the code is computed here, so it keeps
// changing when the server cannot be reached.
import { useQuery } from '@apollo/client';
import type { CSSProperties } from 'react';
import { useParams } from 'react-router-dom';
import { PUBLIC_READ } from '@/sync/graphqlClient';
import { CLASSROOM_DEVICE_INFO } from '../api/checkInDocuments';
import { CODE_STEP_SECONDS } from '../classroomCode';
import { useClassroomCode, type ClassroomCodeDeps } from '../hooks/useClassroomCode';
import styles from './ClassroomKiosk.module.css';

const NO_CODE = '······';

export function ClassroomKiosk(deps: ClassroomCodeDeps) {
  const { deviceKey = '' } = useParams();
  if (!deviceKey.trim()) {
    return (
      <main className={styles.page}>
        <p className={styles.notice}>No screen key in the link.</p>
      </main>
    );
  }
  return <KioskScreen deviceKey={deviceKey} deps={deps} />;
}

function KioskScreen({ deviceKey, deps }: { deviceKey: string; deps: ClassroomCodeDeps }) {
  const { data, loading, error } = useQuery(CLASSROOM_DEVICE_INFO, {
    variables: { deviceKey },
    fetchPolicy: 'network-only',
    context: PUBLIC_READ,
  });
  const info = data?.classroomDeviceInfo ?? null;
  const { code, secondsLeft, qr } = useClassroomCode(deviceKey, info?.deviceId ?? null, deps);

  if (!loading && !error && data && !info) {
    return (
      <main className={styles.page}>
        <section className={styles.card}>
          <h1 className={styles.title}>This screen isn&apos;t set up</h1>
          <p className={styles.instructions}>
            The link is wrong, or the screen was turned off. Copy a new link from the class&apos;s
            Lesson Check-in page.
          </p>
        </section>
      </main>
    );
  }

  const fill = `${(secondsLeft / CODE_STEP_SECONDS) * 100}%`;
  return (
    <main className={styles.page}>
      <section className={styles.card} aria-label="Check-in code">
        <p className={styles.school}>{info?.schoolName || 'TVH'}</p>
        <h1 className={styles.title}>{info?.classLabel || 'Classroom'}</h1>
        <p className={styles.instructions}>
          Teachers: scan this or type the code in the TVH staff app to check in.
        </p>
        {qr ? (
          <img className={styles.qr} src={qr} alt="Check-in code" width={360} height={360} />
        ) : (
          <div className={styles.qrPlaceholder} data-testid="qr-placeholder" />
        )}
        <p className={styles.code} data-testid="screen-code" aria-live="off">
          {code || NO_CODE}
        </p>
        <div
          className={styles.bar}
          role="progressbar"
          aria-label="Time left for this code"
          aria-valuemin={0}
          aria-valuemax={CODE_STEP_SECONDS}
          aria-valuenow={secondsLeft}
        >
          <div className={styles.barFill} style={{ '--fill': fill } as CSSProperties} />
        </div>
        <p className={styles.countdown}>New code in {secondsLeft}s</p>
        {error ? (
          <p className={styles.offline} role="status">
            Offline: the code still works, the room name may be missing.
          </p>
        ) : null}
      </section>
    </main>
  );
}
