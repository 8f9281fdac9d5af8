import { useApolloClient } from '@apollo/client';
import { useEffect, useRef, useState, type FormEvent } from 'react';
import { useNavigate } from 'react-router-dom';
import { Spinner } from '../../ui/channel/Spinner';
import { useAppDispatch, useAppSelector } from '../../ui/store/hooks';
import { notificationPayload, setNotification } from '../../ui/store/notificationSlice';
import { mergeSchool } from '../../ui/store/schoolMerge';
import { RESEND_SIGNUP_CODE, VERIFY_SIGNUP_EMAIL } from '../../sync/operations/accountDocuments';
import { AuthFrame } from '../components/AuthFrame';
import { mutateOrThrow } from '../../ui/data/serverCall';
import { withoutTypenames } from '@tvh/common/data/withoutTypenames';
import { errorText } from '../serverAnswer';
import formStyles from '../components/authForm.module.css';
import styles from './accountPages.module.css';

export const MISSING_ACCOUNT = 'Missing account — please sign up again';
export const RESEND_COOLDOWN_S = 30;
const CODE_LENGTH = 6;

/** Keeps the digits of what was typed or pasted, at most six. */
export function codeDigits(text: string): string {
  return text.replace(/\D/g, '').slice(0, CODE_LENGTH);
}

export function VerifyEmail() {
  const client = useApolloClient();
  const dispatch = useAppDispatch();
  const navigate = useNavigate();
  const school = useAppSelector((s) => s.school.school);
  const [code, setCode] = useState('');
  const [touched, setTouched] = useState(false);
  const [busy, setBusy] = useState<'' | 'Verifying...' | 'Resending code...'>('');
  const [cooldown, setCooldown] = useState(0);
  const timer = useRef<ReturnType<typeof setInterval> | null>(null);
  const invalid = touched && code.length < CODE_LENGTH;
  const notify = (result: 'error' | 'success', message: string) =>
    dispatch(setNotification(notificationPayload(result, message)));

  useEffect(
    () => () => {
      if (timer.current) clearInterval(timer.current);
    },
    [],
  );

  const startCooldown = () => {
    setCooldown(RESEND_COOLDOWN_S);
    if (timer.current) clearInterval(timer.current);
    timer.current = setInterval(() => {
      setCooldown((left) => {
        if (left <= 1 && timer.current) {
          clearInterval(timer.current);
          timer.current = null;
        }
        return Math.max(0, left - 1);
      });
    }, 1000);
  };

  const verify = async (event: FormEvent) => {
    event.preventDefault();
    if (busy) return;
    setTouched(true);
    if (code.length < CODE_LENGTH)
      return notify('error', 'Enter the 6-digit code sent to your email');
    if (!school.id) return notify('error', MISSING_ACCOUNT);
    setBusy('Verifying...');
    try {
      const data = await mutateOrThrow(client, VERIFY_SIGNUP_EMAIL, { id: school.id, code });
      dispatch(mergeSchool(withoutTypenames(data.verifySignupEmail ?? {})));
      notify('success', 'Email verified');
      navigate('/welcome');
    } catch (err) {
      notify('error', errorText(err));
    } finally {
      setBusy('');
    }
  };

  const resend = async () => {
    if (cooldown > 0 || busy || !school.id) return;
    setBusy('Resending code...');
    try {
      await mutateOrThrow(client, RESEND_SIGNUP_CODE, { id: school.id });
      notify('success', 'A new code has been sent');
      startCooldown();
    } catch (err) {
      notify('error', errorText(err));
    } finally {
      setBusy('');
    }
  };

  return (
    <AuthFrame>
      {busy ? (
        <div className={styles.busy} role="status">
          <Spinner /> {busy}
        </div>
      ) : null}
      <form className={formStyles.form} onSubmit={verify} noValidate>
        <h2 className={formStyles.heading}>Verify your email</h2>
        <p className={formStyles.lead}>
          We sent a 6-digit code to <strong>{String(school.email ?? '')}</strong>. Enter it below to
          continue setting up your school.
        </p>
        <label className={formStyles.field}>
          <span className={formStyles.label}>Verification code</span>
          {/* Controlled here, not by the kit's input: what is shown is only the kept digits. */}
          <input
            className={invalid ? formStyles.textInvalid : formStyles.text}
            name="code"
            inputMode="numeric"
            autoComplete="one-time-code"
            value={code}
            onChange={(e) => setCode(codeDigits(e.target.value))}
            onBlur={() => setTouched(true)}
            placeholder={invalid ? 'Enter the 6-digit code' : '6-digit code'}
            aria-invalid={invalid}
          />
        </label>
        <button type="submit" className={formStyles.primary} disabled={!!busy}>
          Verify
        </button>
        <button
          type="button"
          className={formStyles.secondary}
          disabled={cooldown > 0 || !!busy}
          onClick={() => void resend()}
        >
          {cooldown > 0 ? `Resend code (${cooldown}s)` : 'Resend code'}
        </button>
      </form>
    </AuthFrame>
  );
}
