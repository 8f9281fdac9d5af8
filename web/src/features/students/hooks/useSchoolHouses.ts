// The school's house names, asked of the server while online; offline the house is typed.
import { useApolloClient } from '@apollo/client';
import { useEffect, useState } from 'react';
import { GET_SCHOOL_HOUSES } from '@/sync/operations/students';

export interface House {
  id: string;
  name: string;
}

export function useSchoolHouses(schoolId: string | null, isOnline: boolean): House[] {
  const client = useApolloClient();
  const [houses, setHouses] = useState<House[]>([]);
  useEffect(() => {
    if (!schoolId || !isOnline) return;
    let live = true;
    client
      .query({ query: GET_SCHOOL_HOUSES, variables: { schoolId }, fetchPolicy: 'network-only' })
      .then((answer) => {
        const list = (answer.data as { schoolHouses?: House[] } | undefined)?.schoolHouses;
        if (live && Array.isArray(list)) setHouses(list.filter((h) => h && h.name));
      })
      .catch((err: unknown) => console.warn('[Students] houses could not be read:', err));
    return () => {
      live = false;
    };
  }, [client, schoolId, isOnline]);
  return houses;
}

/** A stored house id shows (and saves again) as its name. */
export function houseNameOf(house: string, houses: readonly House[]): string {
  return houses.find((h) => h.id === house)?.name ?? house;
}
