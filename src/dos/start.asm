; SPDX-License-Identifier: GPL-2.0-or-later
; The .COM's start-up. DOS enters at CS:0100 with CS = DS = ES = SS = the program segment.
; The compiler's 16-bit code addresses memory through 32-bit registers and calls with 32-bit
; return addresses, so the high halves of ESP (and of the addresses) must be zero.
BITS 16
extern __bss_start, __bss_end, __init_array_start, __init_array_end
extern kvxDosMain, kvxDosExit
global _start, kvxStackTop

section .startup progbits alloc exec
_start:
    cld
    ; A .COM needs its whole segment: the stack sits at its top. Short of it, the run ends as
    ; the program's own out-of-memory handler ends it, with its message and status 1.
    mov ax, cs              ; PSP word 2: the segment just past the program's memory
    add ax, 0x1000
    cmp [2], ax
    jae .enough
    mov dx, noMemory
    mov ah, 9
    int 0x21
    mov ax, 0x4C01
    int 0x21
.enough:
    cli
    mov esp, kvxStackTop
    sti
    mov di, __bss_start     ; a .COM file holds no BSS: clear it
    mov cx, __bss_end
    sub cx, di
    xor al, al
    rep stosb
    mov si, __init_array_start   ; the static constructors, in order
.constructors:
    cmp si, __init_array_end
    jae .main
    push si
    mov eax, [si]
    call eax
    pop si
    add si, 4
    jmp .constructors
.main:
    mov eax, kvxDosMain
    call eax                ; returns the exit status in EAX
    push eax
    mov eax, kvxDosExit     ; runs the exit list and the static destructors, then INT 21h 4Ch
    call eax
    hlt

section .rodata
noMemory db "Could not allocate requested memory", 13, 10, "$"

kvxStackTop equ 0xFFFC
