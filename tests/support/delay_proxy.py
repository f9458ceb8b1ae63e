#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-2.0-or-later
# A slow link for the tests: a TCP proxy on 127.0.0.1 that passes each connection on to
# TARGET_PORT, holding every chunk DELAY_MS milliseconds in each direction (a round trip of
# twice that), in order. It listens on a free port, which it writes to PORT_FILE (whole, under
# a temporary name first) once it accepts; it runs until killed.
#   delay_proxy.py TARGET_PORT DELAY_MS PORT_FILE
import asyncio
import os
import sys


async def carry(reader, writer, delay):
    # The chunks in flight with the time each is due; a chunk leaves on time however many
    # others follow it, as on a long line.
    loop = asyncio.get_running_loop()
    flight = asyncio.Queue()

    async def deliver():
        while True:
            due, data = await flight.get()
            await asyncio.sleep(max(0.0, due - loop.time()))
            if not data:
                break
            writer.write(data)
            await writer.drain()
        if writer.can_write_eof():
            writer.write_eof()  # the other way stays open until its own end

    delivering = asyncio.create_task(deliver())
    try:
        while True:
            data = await reader.read(65536)
            flight.put_nowait((loop.time() + delay, data))
            if not data:
                break
    except ConnectionError:
        flight.put_nowait((loop.time(), b""))
    try:
        await delivering
    except (ConnectionError, OSError):
        pass


async def main():
    target, delay = int(sys.argv[1]), int(sys.argv[2]) / 1000

    async def connection(client_reader, client_writer):
        try:
            server_reader, server_writer = await asyncio.open_connection("127.0.0.1", target)
        except OSError:
            client_writer.close()
            return
        await asyncio.gather(carry(client_reader, server_writer, delay),
                             carry(server_reader, client_writer, delay))
        for writer in (client_writer, server_writer):
            writer.close()

    server = await asyncio.start_server(connection, "127.0.0.1", 0)
    port = server.sockets[0].getsockname()[1]
    with open(sys.argv[3] + ".part", "w") as out:
        out.write(f"{port}\n")
    os.rename(sys.argv[3] + ".part", sys.argv[3])
    async with server:
        await server.serve_forever()


asyncio.run(main())
