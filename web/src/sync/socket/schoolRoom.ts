import type { SocketClient } from './socketClient';

/**
 * Puts a connected socket into a school's room: the server needs the session token before it
 * lets anyone join. Returns the step that leaves the room again; a dropped socket has already
 * left every room, so nothing is queued for a later connection.
 */
export function joinSchoolRoom(
  client: SocketClient,
  schoolId: string,
  token: string | null,
): () => void {
  client.socket.emit('authenticate', { token });
  client.socket.emit('joinSchoolRoom', { schoolId });
  return () => {
    if (client.socket.connected) client.socket.emit('leaveSchoolRoom', { schoolId });
  };
}
