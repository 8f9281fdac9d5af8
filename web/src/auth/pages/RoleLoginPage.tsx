import { useApolloClient } from '@apollo/client';
import type { UnknownAction } from '@reduxjs/toolkit';
import type { DocumentNode } from 'graphql';
import { useEffect, useRef, useState } from 'react';
import { flushSync } from 'react-dom';
import { useNavigate } from 'react-router-dom';
import { utf8 } from '../../db/crypto/bytes';
import { startKeyHeadStart } from '../../db/crypto/keyHeadStart';
import { prepareCurrentForm, readSchemaAhead } from '../../db/lifecycle';
import { afterNextPaint } from '../../ui/afterNextPaint';
import { mutateOrThrow } from '../../ui/data/serverCall';
import { useAppDispatch } from '../../ui/store/hooks';
import {
  notificationPayload,
  resetNotification,
  setNotification,
} from '../../ui/store/notificationSlice';
import { setSchool } from '../../ui/store/schoolSlice';
import { roleWords } from '../roleWords';
import { adminLandingRoute } from '../adminLandingRoute';
import { adminSignup } from '../adminSignup';
import { LoginForm } from '../components/LoginForm';
import { DamagedDatabaseNotice } from '../components/DamagedDatabaseNotice';
import type { DamagedDatabaseError } from '../../db/damagedFile';
import { loginAndRefreshToken, type SignInResult } from '../loginAndRefreshToken';
import { rememberedSalt } from '../rememberedSalt';
import { announceStages } from '../signInStages';
import { clockDisagreement } from '../clockDisagreement';
import { errorText } from '../serverAnswer';
import type { GraphQLClient } from '../sessionDeps';
import { rememberSetupPassword } from '../setupPassword';
import { useSessionDeps } from '../useSessionDeps';

export type SetUser = (user: Record<string, unknown>) => UnknownAction;

export interface RoleLoginPageProps {
  LOGIN_MUTATION: DocumentNode;
  setUser: SetUser;
  SIGN_UP_MUTATION?: DocumentNode;
  signupLogic?: typeof adminSignup;
  signupPath?: string;
  role: string;
}

export function RoleLoginPage({
  LOGIN_MUTATION,
  setUser,
  SIGN_UP_MUTATION,
  signupLogic,
  signupPath,
  role,
}: RoleLoginPageProps) {
  const client = useApolloClient() as GraphQLClient;
  const dispatch = useAppDispatch();
  const navigate = useNavigate();
  const deps = useSessionDeps();
  const [loading, setLoading] = useState(false);
  const running = useRef(false);
  // A sign-in that found the user's database file damaged, with what it needs to sign in again.
  const [damaged, setDamaged] = useState<{
    error: DamagedDatabaseError;
    email: string;
    password: string;
  } | null>(null);

  // Nobody of this role has signed in here yet, so a sign-in will likely make a new database:
  // its form is worked out while the form is being filled in, not after the server answers, and
  // not before the form has been drawn either, which it held back.
  useEffect(() => {
    if (rememberedSalt(deps.storages.local, role)) return;
    return afterNextPaint(prepareCurrentForm);
  }, [deps, role]);

  const run = async (line: string, work: () => Promise<void>) => {
    if (running.current) return;
    running.current = true;
    setLoading(true);
    dispatch(setNotification(notificationPayload('loading', line)));
    try {
      await work();
    } catch (err) {
      dispatch(setNotification(notificationPayload('error', errorText(err))));
    } finally {
      running.current = false;
      setLoading(false);
    }
  };

  const loginHandler = (email: string, password: string) =>
    run('Logging in...', async () => {
      const stages = announceStages((line) =>
        dispatch(setNotification(notificationPayload('loading', line))),
      );
      // The password is stretched while the server checks it; the key is made only if it agrees.
      const salt = rememberedSalt(deps.storages.local, role);
      const headStart = startKeyHeadStart(utf8(password), salt);
      // So is the schema the database opens with read, should the press come before the idle
      // moment after the first frame that reads it: it would otherwise follow the answer.
      if (salt) readSchemaAhead();
      else prepareCurrentForm();
      let result: SignInResult;
      try {
        const data = await mutateOrThrow(client, LOGIN_MUTATION, { email, password });
        result = await loginAndRefreshToken(
          { role, password, data, client, onStage: stages.stage, headStart },
          deps,
        );
      } finally {
        headStart.discard();
        stages.stop();
      }
      if (result.damaged) {
        setDamaged({ error: result.damaged, email, password });
        dispatch(resetNotification());
        return;
      }
      if (!result.success) throw new Error(result.error);
      const user = structuredClone(result.user ?? {});
      // One pass takes the sign-in page away and draws the area: apart, the page would be laid
      // out and drawn once more without its "Logging in..." layer, and the area would wait for
      // that frame before its own.
      const clockWords = clockDisagreement(result.serverClockOffsetMs ?? 0);
      flushSync(() => {
        dispatch(setUser(user));
        dispatch(
          clockWords
            ? setNotification(notificationPayload('warning', clockWords))
            : resetNotification(),
        );
        if (role === 'admin') {
          const landing = adminLandingRoute(user);
          // A school still being set up goes on in the wizard, which needs the password again.
          if (landing.path !== '/admin') rememberSetupPassword(password);
          navigate(landing.path, { state: { resumeStep: landing.step } });
        } else {
          navigate(`/${role}`);
        }
      });
    });

  const signup = signupLogic && SIGN_UP_MUTATION ? signupLogic : null;
  const signupHandler = signup
    ? (email: string, password: string) =>
        run('Signing up...', async () => {
          const { landing, admin } = await signup(
            client,
            SIGN_UP_MUTATION!,
            email,
            password,
            deps.storages.session,
          );
          navigate(landing.path, { state: { resumeStep: landing.step } });
          dispatch(setSchool(structuredClone(admin)));
          dispatch(resetNotification());
        })
    : undefined;

  if (damaged) {
    const startAgain = () =>
      void (async () => {
        const { error, email, password } = damaged;
        try {
          const aside = await deps.db.setAsideDamaged(error.dbName);
          deps.log('[RoleLoginPage] damaged database set aside as', aside);
        } catch (err) {
          dispatch(setNotification(notificationPayload('error', errorText(err))));
          return;
        }
        setDamaged(null);
        await loginHandler(email, password);
      })();
    return (
      <DamagedDatabaseNotice
        damaged={damaged.error}
        busy={loading}
        onStartAgain={startAgain}
        onCancel={() => setDamaged(null)}
      />
    );
  }

  return (
    <LoginForm
      header={roleWords(role).title}
      loginHandler={loginHandler}
      loading={loading}
      signupHandler={signupHandler}
      allowSignup={!!signup}
      signupPath={signupPath}
    />
  );
}
