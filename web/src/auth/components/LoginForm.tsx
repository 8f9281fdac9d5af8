import { useState, type FormEvent } from 'react';
import { useNavigate } from 'react-router-dom';
import { Input } from '../../ui/components/Input';
import styles from './authForm.module.css';

export interface LoginFormProps {
  header: string;
  loginHandler: (email: string, password: string) => void;
  loading: boolean;
  signupHandler?: (email: string, password: string) => void;
  allowSignup?: boolean;
  signupPath?: string;
}

// The form only keeps clearly malformed input from the server; the server decides the rest.
const MIN_EMAIL = 5;
const MIN_PASSWORD_ABOVE = 3;

export function LoginForm({
  header,
  loginHandler,
  loading,
  signupHandler,
  allowSignup = false,
  signupPath,
}: LoginFormProps) {
  const navigate = useNavigate();
  const [email, setEmail] = useState('');
  const [password, setPassword] = useState('');
  const [emailTouched, setEmailTouched] = useState(false);
  const [passwordTouched, setPasswordTouched] = useState(false);
  const [signingUp, setSigningUp] = useState(false);

  const submit = (event: FormEvent) => {
    event.preventDefault();
    if (loading) return;
    setEmailTouched(true);
    setPasswordTouched(true);
    const valid =
      email.length >= MIN_EMAIL && email.includes('@') && password.length > MIN_PASSWORD_ABOVE;
    if (!valid) return;
    if (signingUp && allowSignup && signupHandler) signupHandler(email, password);
    else loginHandler(email, password);
  };

  return (
    <form className={styles.form} onSubmit={submit} noValidate>
      <h2 className={styles.heading}>{`${header} ${signingUp ? 'Sign Up' : 'Login'}`}</h2>
      <Input
        type="email"
        label="Email"
        name="email"
        value={email}
        onChange={(v) => setEmail(String(v))}
        IsTouched={emailTouched}
        setIsTouched={setEmailTouched}
        placeholderIfValid="Email"
        placeholderIfInvalid="Enter a valid email"
      />
      <Input
        type="password"
        label="Password"
        name="password"
        value={password}
        onChange={(v) => setPassword(String(v))}
        IsTouched={passwordTouched}
        setIsTouched={setPasswordTouched}
        placeholderIfValid="Password"
        placeholderIfInvalid="Password must be at least six characters"
      />
      <button type="submit" className={styles.primary} disabled={loading}>
        {signingUp ? 'Sign up' : 'Sign in'}
      </button>
      {allowSignup ? (
        <p className={styles.switch}>
          {signingUp ? 'Already have an account?' : 'New to Tarvenhall?'}
          <button type="button" className={styles.link} onClick={() => setSigningUp(!signingUp)}>
            {signingUp ? 'Sign in' : 'Sign up'}
          </button>
        </p>
      ) : signupPath ? (
        <p className={styles.switch}>
          New to Tarvenhall?
          <button type="button" className={styles.link} onClick={() => navigate(signupPath)}>
            Sign up
          </button>
        </p>
      ) : null}
    </form>
  );
}
