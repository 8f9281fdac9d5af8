import { useApolloClient } from '@apollo/client';
import { useState, type FormEvent } from 'react';
import { useNavigate } from 'react-router-dom';
import { Input } from '../../ui/components/Input';
import { Spinner } from '../../ui/channel/Spinner';
import { useAppDispatch, useAppSelector } from '../../ui/store/hooks';
import { notificationPayload, setNotification } from '../../ui/store/notificationSlice';
import { mergeSchool } from '../../ui/store/schoolMerge';
import { INFO_UPDATE } from '../../sync/operations/sharedMutations';
import { AuthFrame } from '../components/AuthFrame';
import { mutateOrThrow } from '../../ui/data/serverCall';
import { withoutTypenames } from '@tvh/common/data/withoutTypenames';
import { errorText } from '../serverAnswer';
import formStyles from '../components/authForm.module.css';
import styles from './accountPages.module.css';
import { MISSING_ACCOUNT } from './VerifyEmail';

const MIN_NAME = 9;

/** Naming the school, the last step before the setup wizard. */
export function Welcome() {
  const client = useApolloClient();
  const dispatch = useAppDispatch();
  const navigate = useNavigate();
  const school = useAppSelector((s) => s.school.school);
  const [name, setName] = useState('');
  const [touched, setTouched] = useState(false);
  const [saving, setSaving] = useState(false);
  const fail = (message: string) =>
    dispatch(setNotification(notificationPayload('error', message)));

  const submit = async (event: FormEvent) => {
    event.preventDefault();
    if (saving) return;
    setTouched(true);
    if (name.length < MIN_NAME) return fail(name ? 'Name is too short' : 'School must have a name');
    if (!school.id) return fail(MISSING_ACCOUNT);
    setSaving(true);
    try {
      const data = await mutateOrThrow(client, INFO_UPDATE, { input: { id: school.id, name } });
      dispatch(mergeSchool(withoutTypenames(data.infoUpdate ?? {})));
      navigate('/welcome/setup');
    } catch (err) {
      fail(errorText(err));
    } finally {
      setSaving(false);
    }
  };

  return (
    <AuthFrame>
      {saving ? (
        <div className={styles.busy} role="status">
          <Spinner /> Saving...
        </div>
      ) : null}
      <div className={styles.success}>
        <img className={styles.welcomeLogo} src="/logo192.png" alt="app logo" />
        <h2 className={styles.welcomeTitle}>Transforming school management with ease</h2>
        <p className={formStyles.lead}>
          Track progress, streamline communication, and empower both students and teachers for a
          smarter future
        </p>
      </div>
      <form className={formStyles.form} onSubmit={submit} noValidate>
        <h3 className={formStyles.heading}>
          Hop on board and let&apos;s make school life simpler and more fun!
        </h3>
        <p className={formStyles.lead}>
          Let’s get started. The next few pages will inspire you on the path forward.
        </p>
        <Input
          type="text"
          label="School name"
          name="schoolName"
          min={MIN_NAME}
          value={name}
          useValue
          onChange={(v) => setName(String(v))}
          IsTouched={touched}
          setIsTouched={setTouched}
          placeholderIfValid="Name of school"
          placeholderIfInvalid="Please enter a valid name"
        />
        <button type="submit" className={formStyles.primary} disabled={saving}>
          Continue
        </button>
      </form>
    </AuthFrame>
  );
}
