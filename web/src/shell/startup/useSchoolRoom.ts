import { useEffect } from 'react';
import { browserStorages, TOKEN_KEY } from '../../auth/authRecord';
import { joinSchoolRoom, useSocketStatus, type SocketClient } from '../../sync/socket';
import { idOf, useAppSelector, type RootState } from '../../ui/store';

/** The school whose room the signed-in user belongs in; staff members join none. */
export function selectSchoolRoomId(state: RootState): string | null {
  return idOf(state.school.school) ?? idOf(state.teacher.teacher.school);
}

const sessionToken = () => browserStorages().session.getItem(TOKEN_KEY);

/** Keeps the socket in the school's room whenever it is connected, and leaves it when not. */
export function useSchoolRoom(client: SocketClient, readToken: () => string | null = sessionToken) {
  const schoolId = useAppSelector(selectSchoolRoomId);
  const state = useSocketStatus();
  useEffect(() => {
    if (!schoolId || state !== 'connected') return;
    return joinSchoolRoom(client, schoolId, readToken());
  }, [client, schoolId, state, readToken]);
}
