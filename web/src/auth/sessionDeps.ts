// What sign-in, unlock and sign-out act on. The page uses the real ones; tests give their own
// database service, storages, clock and timer.
import type { ApolloClient, NormalizedCacheObject } from '@apollo/client';
import type { Db } from '../db';
import type { SessionStorages } from './authRecord';

export type GraphQLClient = ApolloClient<NormalizedCacheObject>;

export interface RefreshTimer {
  start(client: GraphQLClient, role: string, lifetime: unknown): void;
  stop(): void;
}

export interface SessionDeps {
  readonly db: Db;
  readonly storages: SessionStorages;
  readonly refresh: RefreshTimer;
  readonly now: () => number;
  readonly log: (...parts: unknown[]) => void;
}
