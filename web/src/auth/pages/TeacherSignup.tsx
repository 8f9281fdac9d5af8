import { useApolloClient } from '@apollo/client';
import { useEffect, useState, type FormEvent } from 'react';
import { useNavigate } from 'react-router-dom';
import { Input } from '../../ui/components/Input';
import { mutateOrThrow } from '../../ui/data/serverCall';
import { useAppDispatch } from '../../ui/store/hooks';
import { notificationPayload, setNotification } from '../../ui/store/notificationSlice';
import { SCHOOL_BY_JOIN_CODE, STAFF_SELF_SIGNUP } from '../../sync/operations/accountDocuments';
import { NON_TEACHING_ROLES, ROLE_CATEGORIES, roleLabel } from '@tvh/common/config/staffRoles';
import { errorText } from '../serverAnswer';
import {
  isCompleteSignup,
  staffSignupInput,
  type StaffSignupForm,
  type StaffType,
} from '../staffSignupInput';
import formStyles from '../components/authForm.module.css';
import styles from './accountPages.module.css';

export interface TeacherSignupProps {
  staffType: StaffType;
  title: string;
}

type Lookup =
  | { state: 'idle' }
  | { state: 'looking' }
  | { state: 'found'; name: string }
  | { state: 'none' };

const EMPTY: StaffSignupForm = {
  joinCode: '',
  title: '',
  firstName: '',
  lastName: '',
  email: '',
  password: '',
  role: '',
  roleCategory: '',
};

const CHECK = 'M9 16.2 4.8 12l-1.4 1.4L9 19 21 7l-1.4-1.4z';

/** Teachers and non-teaching staff sign themselves up with their school's join code. */
export function TeacherSignup({ staffType, title }: TeacherSignupProps) {
  const client = useApolloClient();
  const dispatch = useAppDispatch();
  const navigate = useNavigate();
  const [form, setForm] = useState<StaffSignupForm>(EMPTY);
  const [touched, setTouched] = useState(false);
  const [sending, setSending] = useState(false);
  const [done, setDone] = useState(false);
  const [lookup, setLookup] = useState<Lookup>({ state: 'idle' });
  const nonTeaching = staffType === 'NON_TEACHING_STAFF';
  const signInPath = nonTeaching ? '/login/non-teaching-staff' : '/login/teacher';

  const set = (field: keyof StaffSignupForm) => (value: string | number) =>
    setForm((f) => ({ ...f, [field]: String(value) }));

  const code = form.joinCode.trim().toUpperCase();
  useEffect(() => {
    if (code.length < 6) {
      setLookup({ state: 'idle' });
      return;
    }
    let live = true;
    setLookup({ state: 'looking' });
    client
      .query({
        query: SCHOOL_BY_JOIN_CODE,
        variables: { joinCode: code },
        fetchPolicy: 'network-only',
      })
      .then((answer) => {
        if (!live) return;
        const school = answer.data?.schoolByJoinCode;
        setLookup(school ? { state: 'found', name: school.name ?? '' } : { state: 'none' });
      })
      .catch(() => live && setLookup({ state: 'idle' }));
    return () => {
      live = false;
    };
  }, [code, client]);

  const submit = async (event: FormEvent) => {
    event.preventDefault();
    if (sending) return;
    setTouched(true);
    if (!isCompleteSignup(form, staffType)) {
      dispatch(
        setNotification(notificationPayload('error', 'Please fill in all fields correctly')),
      );
      return;
    }
    setSending(true);
    try {
      const data = await mutateOrThrow(client, STAFF_SELF_SIGNUP, {
        input: staffSignupInput(form, staffType),
      });
      if (data.staffSelfSignup?.success === true) setDone(true);
    } catch (err) {
      dispatch(setNotification(notificationPayload('error', errorText(err))));
    } finally {
      setSending(false);
    }
  };

  if (done) {
    return (
      <div className={styles.success}>
        <svg className={styles.successIcon} viewBox="0 0 24 24" aria-hidden="true">
          <path d={CHECK} />
        </svg>
        <h2 className={formStyles.heading}>Thanks for signing up!</h2>
        <p className={formStyles.lead}>
          Your school&apos;s admin needs to approve your account before you can log in. You&apos;ll
          be able to sign in once approved.
        </p>
        <button type="button" className={formStyles.primary} onClick={() => navigate(signInPath)}>
          Back to sign in
        </button>
      </div>
    );
  }

  const selectClass = (value: string) =>
    touched && !value ? formStyles.selectInvalid : formStyles.select;

  return (
    <form className={formStyles.form} onSubmit={submit} noValidate>
      <h2 className={formStyles.heading}>{title}</h2>
      <Input
        label="School join code"
        name="joinCode"
        min={4}
        value={code}
        onChange={(v) => set('joinCode')(String(v).toUpperCase())}
        IsTouched={touched}
        placeholderIfValid="School join code"
        placeholderIfInvalid="Enter your school's join code"
      />
      {lookup.state === 'looking' ? <p className={formStyles.hint}>Looking up school…</p> : null}
      {lookup.state === 'found' ? (
        <p className={formStyles.hintGood}>Joining: {lookup.name}</p>
      ) : null}
      {lookup.state === 'none' && code.length >= 6 ? (
        <p className={formStyles.hintBad}>No school found with that code</p>
      ) : null}
      <Input
        label="Title"
        name="title"
        len={20}
        min={0}
        value={form.title}
        onChange={set('title')}
        placeholderIfValid="Title (Mr, Mrs, Miss, Dr…), optional"
      />
      <div className={formStyles.row}>
        <Input
          label="First Name"
          name="firstName"
          min={2}
          value={form.firstName}
          onChange={set('firstName')}
          IsTouched={touched}
          placeholderIfValid="First Name"
          placeholderIfInvalid="Please enter a valid name"
        />
        <Input
          label="Last Name"
          name="lastName"
          min={2}
          value={form.lastName}
          onChange={set('lastName')}
          IsTouched={touched}
          placeholderIfValid="Last Name"
          placeholderIfInvalid="Please enter a valid name"
        />
      </div>
      <Input
        type="email"
        label="Email"
        name="email"
        value={form.email}
        onChange={set('email')}
        IsTouched={touched}
        placeholderIfValid="Email"
        placeholderIfInvalid="Please enter a valid email"
      />
      <Input
        type="password"
        label="Password"
        name="password"
        min={6}
        value={form.password}
        onChange={set('password')}
        IsTouched={touched}
        placeholderIfValid="Password"
        placeholderIfInvalid="Password must be at least 6 characters"
      />
      {nonTeaching ? (
        <div className={formStyles.row}>
          <label className={formStyles.field}>
            <span className={formStyles.label}>Role category</span>
            <select
              className={selectClass(form.roleCategory)}
              value={form.roleCategory}
              onChange={(e) => set('roleCategory')(e.target.value)}
            >
              <option value="">Select role category</option>
              {ROLE_CATEGORIES.map((c) => (
                <option key={c} value={c}>
                  {c}
                </option>
              ))}
            </select>
          </label>
          <label className={formStyles.field}>
            <span className={formStyles.label}>Role</span>
            <select
              className={selectClass(form.role)}
              value={form.role}
              onChange={(e) => set('role')(e.target.value)}
            >
              <option value="">Select role</option>
              {NON_TEACHING_ROLES.map((r) => (
                <option key={r} value={r}>
                  {roleLabel(r)}
                </option>
              ))}
            </select>
          </label>
        </div>
      ) : null}
      <button type="submit" className={formStyles.primary} disabled={sending}>
        {sending ? 'Signing up...' : 'Sign up'}
      </button>
      <p className={formStyles.switch}>
        Already have an account?
        <button type="button" className={formStyles.link} onClick={() => navigate(signInPath)}>
          Sign in
        </button>
      </p>
    </form>
  );
}
