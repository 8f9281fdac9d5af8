import { useEffect, useState, type ReactNode } from 'react';
import { FormContainer } from '../../ui/components/FormContainer';
import type { SetUser } from '../pages/RoleLoginPage';
import { useSessionDeps } from '../useSessionDeps';
import { OfflineLoginForm } from './OfflineLoginForm';
import styles from './RoleLockScreen.module.css';

export interface RoleLockScreenProps {
  type: string;
  store: string;
  setUser: SetUser;
  svg?: ReactNode;
}

/**
 * Covers the role's area with the unlock form while the database holds no key; the cover is
 * opaque, as what is on screen is the data the lock protects.
 */
export function RoleLockScreen({ type, store, setUser, svg }: RoleLockScreenProps) {
  const { db } = useSessionDeps();
  const [locked, setLocked] = useState(() => db.isLocked());
  useEffect(() => {
    setLocked(db.isLocked());
    return db.onLockChange(setLocked);
  }, [db]);
  return (
    <FormContainer showForm={locked} opaque>
      <div className={styles.card}>
        <OfflineLoginForm
          type={type}
          store={store}
          setUser={setUser}
          svg={svg}
          onSuccess={() => setLocked(false)}
        />
      </div>
    </FormContainer>
  );
}
