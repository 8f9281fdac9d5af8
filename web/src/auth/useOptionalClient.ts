import { getApolloContext } from '@apollo/client';
import { useContext } from 'react';
import type { GraphQLClient } from './sessionDeps';

/**
 * The GraphQL client when the page provides one. Offline sign-in and sign-out work without it:
 * only the token refresh and the cache reset need it.
 */
export function useOptionalClient(): GraphQLClient | null {
  return (useContext(getApolloContext()).client as GraphQLClient | undefined) ?? null;
}
