import { useEffect, useRef, useState, type FormEvent, type ReactNode } from 'react';
import { flushSync } from 'react-dom';
import { useNavigate } from 'react-router-dom';
import { Input } from '../../ui/components/Input';
import { titleCase } from '@tvh/common/naming/textCase';
import { useAppDispatch } from '../../ui/store/hooks';
import {
  notificationPayload,
  resetNotification,
  setNotification,
} from '../../ui/store/notificationSlice';
import { readStoredAuth } from '../storedAuth';
import { adminLandingRoute } from '../adminLandingRoute';
import type { SetUser } from '../pages/RoleLoginPage';
import { rememberSetupPassword } from '../setupPassword';
import { announceStages } from '../signInStages';
import { NO_STORED_SESSION, unlockSession } from '../unlockSession';
import { useResetApp } from '../useResetApp';
import { useOptionalClient } from '../useOptionalClient';
import { useSessionDeps } from '../useSessionDeps';
import { SignOutPrompt } from './SignOutPrompt';
import formStyles from './authForm.module.css';
import styles from './OfflineLoginForm.module.css';

export interface OfflineLoginFormProps {
  type: string;
  store: string;
  setUser: SetUser;
  svg?: ReactNode;
  onSuccess?: () => void;
}

const MIN_PASSWORD = 3;
const ARROW = 'M5 12h12.2l-4.6-4.6L14 6l7 7-7 7-1.4-1.4 4.6-4.6H5z';

/** Offline sign-in and unlock: the stored user types their password again. */
export function OfflineLoginForm({ type, store, setUser, svg, onSuccess }: OfflineLoginFormProps) {
  const client = useOptionalClient();
  const dispatch = useAppDispatch();
  const navigate = useNavigate();
  const deps = useSessionDeps();
  const reset = useResetApp();
  const auth = readStoredAuth(deps.storages.local);
  const [password, setPassword] = useState('');
  const [touched, setTouched] = useState(false);
  const [submitting, setSubmitting] = useState(false);
  const running = useRef(false);
  const notify = (result: 'error' | 'loading', message: string) =>
    dispatch(setNotification(notificationPayload(result, message)));

  useEffect(() => {
    if (auth?.id) return;
    dispatch(setNotification(notificationPayload('error', NO_STORED_SESSION)));
    navigate(`/login/${type}`);
  }, [auth?.id, type, dispatch, navigate]);

  const submit = async (event: FormEvent) => {
    event.preventDefault();
    if (running.current || !auth?.id) return;
    if (password.length < MIN_PASSWORD) {
      setTouched(true);
      notify('error', 'Enter a valid password');
      return;
    }
    running.current = true;
    const stages = announceStages((line) => notify('loading', line));
    // The unlock starts stretching the password before anything here changes: the page then
    // draws the "Logging in..." layer while the stretch runs, not before it begins.
    const unlocking = unlockSession(password, auth.id, type, store, client, deps, stages.stage);
    setTouched(true);
    setSubmitting(true);
    notify('loading', 'Logging in...');
    try {
      const result = await unlocking;
      stages.stop();
      if (!result.success) {
        // The refusal's toast replaces the "Logging in..." layer in the same pass.
        flushSync(() => notify('error', result.error ?? 'Invalid password'));
        if (!result.authenticationFailed) navigate(`/login/${type}`);
        return;
      }
      const user = structuredClone(result.user ?? {});
      // One pass takes the form (and its "Logging in..." layer) away and draws the area: apart,
      // the cover would wait a scheduler turn and a frame behind the store's changes.
      flushSync(() => {
        dispatch(resetNotification());
        dispatch(setUser(user));
        if (onSuccess) onSuccess();
        else if (type === 'admin') {
          const landing = adminLandingRoute(user);
          if (landing.path !== '/admin') rememberSetupPassword(password);
          navigate(landing.path, { state: { resumeStep: landing.step } });
        } else navigate(`/${type}`);
      });
    } finally {
      stages.stop();
      running.current = false;
      setSubmitting(false);
    }
  };

  return (
    <form className={formStyles.form} onSubmit={submit} noValidate>
      <div className={styles.greeting}>
        {svg ? <span className={styles.icon}>{svg}</span> : null}
        <h2 className={formStyles.heading}>Welcome, {titleCase(auth?.name ?? '')}</h2>
      </div>
      <div className={styles.entry}>
        <Input
          type="password"
          label="Password"
          name="password"
          min={MIN_PASSWORD}
          value={password}
          onChange={(v) => setPassword(String(v))}
          IsTouched={touched}
          setIsTouched={setTouched}
          placeholderIfValid="Password"
          placeholderIfInvalid="Password must be at least 8 characters"
          className={styles.password}
        />
        <button
          type="submit"
          className={`${formStyles.primary} ${styles.go}`}
          disabled={submitting}
          aria-label="Unlock"
          title="Unlock"
        >
          <svg viewBox="0 0 24 24" aria-hidden="true" className={styles.arrow}>
            <path d={ARROW} />
          </svg>
        </button>
      </div>
      <button type="button" className={formStyles.secondary} onClick={() => void reset.resetApp()}>
        Logout
      </button>
      <SignOutPrompt reset={reset} />
    </form>
  );
}
