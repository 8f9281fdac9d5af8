// The administrator's sign-up: a new school account, then straight on to proving the e-mail.
// Nothing local is opened yet; the first full sign-in after setup does that.
import type { DocumentNode } from 'graphql';
import { TOKEN_KEY, type KeyValueStorage } from './authRecord';
import { adminLandingRoute, type Landing } from './adminLandingRoute';
import { mutateOrThrow } from '../ui/data/serverCall';
import { withoutTypenames } from '@tvh/common/data/withoutTypenames';
import { rememberSetupPassword } from './setupPassword';
import type { GraphQLClient } from './sessionDeps';

export const INVALID_SIGNUP_ANSWER = 'Invalid server response — missing user or token.';

interface SignupAnswer {
  signup?: { token?: string; admin?: { id?: string } & Record<string, unknown> } | null;
}

export async function adminSignup(
  client: GraphQLClient,
  mutation: DocumentNode,
  email: string,
  password: string,
  session: Pick<KeyValueStorage, 'setItem'>,
): Promise<{ landing: Landing; admin: Record<string, unknown> }> {
  // The sign-up document is the caller's; its answer is checked below before anything is kept.
  const data = await mutateOrThrow<SignupAnswer>(client, mutation, { email, password });
  const admin = data?.signup?.admin;
  if (!data?.signup || !admin?.id) throw new Error(INVALID_SIGNUP_ANSWER);
  // The answer's own `password` field is never kept: the wizard uses the one typed here,
  // held in memory only.
  session.setItem(TOKEN_KEY, String(data.signup.token ?? ''));
  rememberSetupPassword(password);
  return { landing: adminLandingRoute(admin), admin: withoutTypenames(admin) };
}
